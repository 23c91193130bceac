// Picture files loaded into picture boxes, and pictures turned into bitmap files.
#pragma once

#include <QImage>
#include <QString>

namespace korva {

namespace ui {
class PictureBox;
}

// Loads the file as the box's picture: ".png" (any case) through the picture loader on white,
// at its own size; other formats as Qt reads them. False on any failure.
bool glLoadPicFile(ui::PictureBox& box, const QString& path);
// glLoadPicFile into the program's scratch picture box.
bool glLoadBufferPic(const QString& path);
// The picture the scratch box holds: the last one glLoadBufferPic loaded.
QImage glBufferPicture();
// The picture on white saved as a Windows bitmap in the run's temporary folder; its path, or
// "" when the picture could not be loaded.
QString glPicToTempBmp(const QString& path);

} // namespace korva
