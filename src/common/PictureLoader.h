// Reads a picture file of any format Qt reads into a bitmap of a chosen size, drawn on a
// background colour, stretched or fitted with its aspect ratio kept.
#pragma once

#include "common/RaisedError.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace korva {

struct PictureLoadResult {
    QImage picture; // opaque, width x height pixels
    RaisedError error;
};

// Width or height -1 takes the image's own size, written back into both. With keepAspect the
// image sits at the top-left corner at the largest size that keeps its proportions; the
// rest shows the back colour. An unreadable file raises error 999 ("GDI+ Module").
PictureLoadResult txLoadPictureFile(const QString& path, int32_t& width, int32_t& height, int32_t backColor,
    bool keepAspect);

} // namespace korva
