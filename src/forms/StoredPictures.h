// Pictures kept in the open database as stored files (the picture library, form backgrounds).
#pragma once

#include <QImage>

#include <cstdint>

namespace korva {

// The picture the stored file holds; a null image when the element is no stored file or holds
// no picture the program can read.
QImage storedPicture(int32_t elementId);

} // namespace korva
