/*
 * Reads a picture file into a QImage and writes one as BMP, handing failures back as text for the
 * caller to show instead of throwing.
 */
#include "platform/ui/Picture.h"

#include "common/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace korva::ui {

PictureResult LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf"))
        return { {}, QStringLiteral("Windows metafiles cannot be read: %1").arg(path) };
    QImageReader reader(path);
    // The content decides the format, so a PNG file named .bmp still loads.
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return { {}, QStringLiteral("%1: %2").arg(path, reader.errorString()) };
    return { std::move(picture), {} };
}

QString SavePicture(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return QStringLiteral("no picture to save");
    // The BMP is encoded in memory first, so a failure of the encoder never touches the file at
    // the path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    // RGB32 has no alpha channel, so transparency is not saved.
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
        return QStringLiteral("%1: %2").arg(path, writer.errorString());
    // Written whole or not at all: a full disk keeps the old file and is told.
    QString error;
    if (!writeWholeFile(path, bytes, &error))
        return QStringLiteral("%1: %2").arg(path, error);
    return {};
}

} // namespace korva::ui
