// Reading a picture file as the program's pictures load: ".png" through the picture loader on
// white, at its own size; other formats as Qt reads them.
#pragma once

#include <QImage>
#include <QString>

namespace korva {

// The picture of the file; a null image on any failure.
QImage glReadPicFile(const QString& path);

} // namespace korva
