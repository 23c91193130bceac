/*
 * Decodes a file, settles the output size and paints the image over a canvas filled with the back
 * colour. The width and height arguments are read as well as written, so callers must set them
 * first; a failed read returns early and leaves both untouched.
 */
#include "common/PictureLoader.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace korva {

namespace {

// Red is the lowest byte, so 0x0000FF is pure red.
QColor fromLong(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

} // namespace

PictureLoadResult txLoadPictureFile(const QString& path, int32_t& width, int32_t& height, int32_t backColor,
    bool keepAspect)
{
    PictureLoadResult result;
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the sizes below are those of the turned
    // image.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        result.error = {999, QStringLiteral("GDI+ Module"), QStringLiteral("Error loading picture ") + path};
        return result;
    }
    if (width == -1 || height == -1) {
        width = image.width();
        height = image.height();
    }
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    picture.fill(fromLong(backColor));
    QRectF target(0, 0, width, height);
    if (keepAspect) {
        const double ratio = double(image.width()) / image.height();
        // nearbyint rounds halves to even in the default rounding mode.
        if (double(width) / height >= ratio)
            target.setSize(QSizeF(std::nearbyint(height * ratio), height));
        else
            target.setSize(QSizeF(width, std::nearbyint(width / ratio)));
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.end();
    result.picture = picture;
    return result;
}

} // namespace korva
