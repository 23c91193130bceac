#include "records/ExtensionIcons.h"

#include "base/ProgramFolders.h"
#include "store/FileNames.h"
#include "store/MenuImages.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>

namespace korva {

namespace {

constexpr int smallIconPixels = 16;

// The desktop's icon for files like the sample: its file-type icon, the theme's icon of its
// type, else the style's plain file icon.
QIcon typeIcon(const QString& sample)
{
    QIcon icon = QFileIconProvider().icon(QFileInfo(sample));
    if (!icon.isNull())
        return icon;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(sample, QMimeDatabase::MatchExtension);
    icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (!icon.isNull())
        return icon;
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

} // namespace

void qeEnsureExtIcon(const QString& fileName)
{
    const QString ext = qeFileExt(fileName);
    const QString key = QStringLiteral("ext:") + ext;
    if (menuImageExists(key))
        return;
    // The desktop tells a type by the file, so a small sample of each extension is kept.
    const QString sample = suGetTempFolder() + QStringLiteral("abcico.") + ext;
    if (!QFile::exists(sample)) {
        QFile file(sample);
        if (file.open(QIODevice::WriteOnly))
            file.write("1\r\n");
    }
    QImage image(smallIconPixels, smallIconPixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    typeIcon(sample).paint(&painter, image.rect());
    painter.end();
    addMenuImage(key, image);
}

} // namespace korva
