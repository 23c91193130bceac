/*
 * Brings picture files into the open database's picture and icon libraries. Both ways check the
 * limit and the disk space, turn the file into a temporary bitmap and store that as an element. A
 * picture is then entered in the head's lists here, without saving the head; an icon is handed to
 * neAddIcon, which enters it and saves. Icons carry transparency as a magenta key colour, worked
 * out before they are scaled.
 */
#include "store/PictureLibrary.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/NumberText.h"
#include "common/PictureLoader.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FileElements.h"
#include "store/HeadLists.h"
#include "store/MenuIcons.h"
#include "store/PictureLibraries.h"
#include "store/PictureLink.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTime>

namespace korva {

namespace {

// Grey and magenta read the same with red and blue swapped, so the byte order of the colour value
// does not matter.
constexpr int32_t grey = 0xDCDCDC;    // RGB(220, 220, 220)
constexpr int32_t magenta = 0xFF00FF; // the transparent key colour of icons
constexpr int iconSize = 16;

// A PNG drawn on grey and on magenta: a point that shows the background in both is
// transparent and becomes magenta.
QImage pngOnMagenta(const QString& path)
{
    int32_t width = -1;
    int32_t height = -1;
    const QImage onGrey = txLoadPictureFile(path, width, height, grey, false).picture;
    const QImage onMagenta = txLoadPictureFile(path, width, height, magenta, false).picture;
    if (onGrey.isNull() || onMagenta.isNull())
        return {};
    // Starting from the grey copy, partly transparent points keep their mixture with grey and only
    // fully transparent ones turn magenta. An opaque point of 220, 220, 220 matches on grey but
    // not on magenta, so it stays.
    QImage result = onGrey;
    const QRgb greyPixel = qRgb(220, 220, 220);
    const QRgb magentaPixel = qRgb(255, 0, 255);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            if (onGrey.pixel(x, y) == greyPixel && onMagenta.pixel(x, y) == magentaPixel)
                result.setPixel(x, y, magentaPixel);
        }
    }
    return result;
}

// Any other picture on magenta, so its transparent parts show the key colour.
QImage pictureOnMagenta(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // A format without alpha: whatever the picture does not cover keeps the magenta filled in
    // below.
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(QColor(255, 0, 255));
    QPainter painter(&result);
    painter.drawImage(0, 0, image);
    return result;
}

// The time of day in seconds and a random number from 0 to 999 make equal keys unlikely.
QString newPictureKey()
{
    const double timer = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    return QStringLiteral("pp0") + cstr(timer) + QString::number(QRandomGenerator::global()->bounded(1000));
}

} // namespace

bool glAddLibPicture(const QString& path, const QString& key, const QString& name)
{
    // With 256 pictures the last index, 255, is taken.
    if (gDatabase.head.PictureCount >= maxLibraryPictures) {
        suMsgBox(glFillPlaceholder(txGetText(540, 1), maxLibraryPictures));
        return false;
    }
    if (!frCheckDiskSpace())
        return false;
    const QString bitmap = pictureLink().pictureToTempBitmap(path);
    const QString newKey = key.isEmpty() ? newPictureKey() : key;
    // The default name carries the count before adding: with 5 pictures in the library the new one
    // is "Pic 5".
    const QString newName
        = name.isEmpty() ? QStringLiteral("Pic ") + QString::number(gDatabase.head.PictureCount) : name;
    // The bitmap is loaded once as a trial, so a file that is no usable picture is refused before
    // anything is stored.
    if (bitmap.isEmpty() || !pictureLink().loadScratchPicture(bitmap)) {
        suMsgBox(glFillPlaceholder(txGetText(845, 1), path), MsgBoxExclamation);
        return false;
    }
    int32_t id = 0;
    if (!neFileElementOp(1, bitmap, id, false)) {
        suMsgBox(glFillPlaceholder(txGetText(2903, 3), engine::lastError()), MsgBoxExclamation);
        return false;
    }
    // The lists are touched only once the element is stored, so the failures above leave the
    // library as it was. The count is raised last, after the slot it uncovers is filled.
    const auto slot = size_t(gDatabase.head.PictureCount);
    gDbHead.PictureIds[slot] = id;
    gDbHead.PictureKeys[slot] = newKey;
    gDbHead.PictureNames[slot] = newName;
    ++gDatabase.head.PictureCount;
    return true;
}

void glAddDefaultLibPicture()
{
    // Without the file nothing is added and no message appears.
    const QString path = gProgram.appPath + QStringLiteral("data/simple.png");
    if (QFileInfo::exists(path))
        (void)glAddLibPicture(path, QString(), QString()); // a refusal is told; the library starts without its default picture
}

// Gives "" when the limit or the disk space check stops it, "<ico>noico" when the picture cannot
// be converted or stored, else the key of the new icon.
QString glAddLibIcon(const QString& path, const QString& key)
{
    if (gDatabase.head.IconCount >= maxLibraryPictures) {
        suMsgBox(glFillPlaceholder(txGetText(540, 2), maxLibraryPictures));
        return {};
    }
    if (!frCheckDiskSpace())
        return {};
    const QImage picture = path.endsWith(QLatin1String(".png")) ? pngOnMagenta(path) : pictureOnMagenta(path);
    const QString bitmap = suGetTempFolder() + QStringLiteral("ico.bmp");
    // The aspect ratio is ignored: a picture of 32 by 16 is squeezed to 16 by 16.
    if (picture.isNull()
        || !picture.scaled(iconSize, iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(bitmap, "BMP")) {
        suMsgBox(txGetText(845, 0), MsgBoxExclamation);
        return QStringLiteral("<ico>noico");
    }
    // At headIconLimit neAddIcon has already shown its own message, so only the other failures are
    // told here.
    if (!neAddIcon(bitmap, key)) {
        // Not the last icon's key: the caller would take that one for the new icon.
        if (gDatabase.head.IconCount < headIconLimit)
            suMsgBox(glFillPlaceholder(txGetText(2903, 3), engine::lastError()), MsgBoxExclamation);
        return QStringLiteral("<ico>noico");
    }
    // Read back from the list because neAddIcon makes a new key when the given one has fewer than
    // 2 characters; the count is already raised, so the new icon is at count - 1.
    const QString added = gDbHead.IconKeys[size_t(gDatabase.head.IconCount - 1)];
    suEnsureMenuIcon(added);
    return added;
}

} // namespace korva
