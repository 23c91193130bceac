#include "platform/ui/Picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace korva::ui {

PictureResult LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf"))
        return { {}, QStringLiteral("Windows metafiles cannot be read: %1").arg(path) };
    QImageReader reader(path);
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    QImageWriter writer(&file, "bmp");
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32))) {
        file.cancelWriting();
        return QStringLiteral("%1: %2").arg(path, writer.errorString());
    }
    if (!file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}

} // namespace korva::ui
