// Loading and saving pictures (LoadPicture and SavePicture).
#pragma once

#include <QImage>
#include <QString>

namespace korva::ui {

struct PictureResult {
    QImage picture; // null when loading failed
    QString error; // empty on success
};

// Reads BMP, ICO, GIF, JPEG, PNG (and what else Qt's image plug-ins read). Windows metafiles
// (WMF, EMF) have no reader here and are refused with an error. An empty path gives an empty picture.
PictureResult LoadPicture(const QString& path);

// Writes the picture as a BMP file; the file appears under its name only once complete.
// Returns an empty text on success, else what went wrong.
QString SavePicture(const QImage& picture, const QString& path);

} // namespace korva::ui
