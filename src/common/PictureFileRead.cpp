/*
 * Chooses between two readers by the last four characters of the path, ignoring case; the file's
 * content plays no part in that choice.
 */
#include "common/PictureFileRead.h"

#include "common/PictureLoader.h"

#include <QImageReader>

namespace korva {

namespace {

constexpr int32_t white = 0xFFFFFF;

} // namespace

QImage glReadPicFile(const QString& path)
{
    if (path.right(4).compare(QLatin1String(".png"), Qt::CaseInsensitive) == 0) {
        int32_t width = -1;
        int32_t height = -1;
        // The loader's error is dropped; only its null picture tells of a failure.
        return txLoadPictureFile(path, width, height, white, false).picture;
    }
    QImageReader reader(path);
    return reader.read();
}

} // namespace korva
