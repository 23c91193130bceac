// Choosing a picture of the open database's picture library.
#pragma once

#include <QString>

namespace korva {

// The key of the picture the user chose; the given key when cancelled.
QString suPickPicture(const QString& currentKey);

} // namespace korva
