/*
 * Reads picture files into picture boxes and writes a flattened bitmap copy. One scratch box is
 * shared by glLoadBufferPic, glBufferPicture and glPicToTempBmp. A conversion therefore also
 * replaces the picture that glBufferPicture returns.
 */
#include "dialogs/PictureFiles.h"

#include "base/ProgramFolders.h"
#include "common/PictureFileRead.h"
#include "platform/ui/PictureBox.h"

#include <QPainter>
#include <QRandomGenerator>

namespace korva {

namespace {

constexpr int32_t white = 0xFFFFFF;

// The scratch picture box for loading and converting pictures.
ui::PictureBox& bufferPicture()
{
    // Created on first use and never deleted, so no destructor runs for it at program exit.
    static ui::PictureBox* box = [] {
        auto* scratch = new ui::PictureBox;
        scratch->setObjectName(QStringLiteral("RealBufferPic"));
        return scratch;
    }();
    return *box;
}

} // namespace

bool glLoadPicFile(ui::PictureBox& box, const QString& path)
{
    const QImage picture = glReadPicFile(path);
    // The box is changed only after a successful read, so a failed load leaves its former picture
    // in place.
    if (picture.isNull())
        return false;
    box.setPicture(picture);
    return true;
}

bool glLoadBufferPic(const QString& path) { return glLoadPicFile(bufferPicture(), path); }

QImage glBufferPicture() { return bufferPicture().Picture(); }

QString glPicToTempBmp(const QString& path)
{
    ui::PictureBox& buffer = bufferPicture();
    buffer.setBackColor(white);
    if (!glLoadPicFile(buffer, path))
        return {};
    // The picture's transparent parts show the white background.
    QImage bitmap(buffer.Picture().size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill must come before the picture is drawn over
    // it.
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, buffer.Picture());
    // Painting has to be finished before the image is saved.
    painter.end();
    // The number is 0 to 9, so the file gets one of ten names.
    const QString file = suGetTempFolder() + QString::number(QRandomGenerator::global()->bounded(10))
        + QStringLiteral("ttt.bmp");
    return bitmap.save(file, "BMP") ? file : QString();
}

} // namespace korva
