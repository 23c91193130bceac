/*
 * Draws the record-link strip and, from it, a sheet holding the same strip in three button states.
 * The bar colour is sampled first, then the strip is painted, and its finished image becomes the
 * background of each sheet row. Small icons drawn here and a stored arrow picture go on top.
 * Positions are worked out in pixels and multiplied by the twips per pixel, since the picture
 * boxes are addressed in twips.
 */
#include "mainwindow/RecordBarPrepare.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/Colors.h"
#include "folderview/CaptionBar.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/RecordLinks.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/PictureBox.h"
#include "store/MenuImages.h"

#include <QPainter>
#include <QPainterPath>

namespace korva {

namespace {

// The icons stand left of the counts printed 9 pixels to their right: narrow and upright.
constexpr int iconWidth = 8;
constexpr int iconHeight = 12;

QImage blankIcon()
{
    QImage image(iconWidth, iconHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before anything is drawn on
    // it.
    image.fill(Qt::transparent);
    return image;
}

// A paper clip.
QImage attachIcon()
{
    QImage image = blankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 70), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath clip;
    clip.moveTo(5, 3.5);
    clip.lineTo(5, 8.5);
    // The half circle runs clockwise from (5, 8.5) through the bottom to (2.5, 8.5), where the
    // next line goes up; the second arc turns over the top in the same way.
    clip.arcTo(2.5, 7, 2.5, 3, 0, -180);
    clip.lineTo(2.5, 2.5);
    clip.arcTo(2.5, 0.6, 4.5, 3.5, 180, -180);
    clip.lineTo(7, 9.5);
    p.drawPath(clip);
    return image;
}

// Two chain links, one above the other.
QImage linkIcon()
{
    QImage image = blankIcon();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 80, 150), 1.3));
    p.drawRoundedRect(QRectF(1.5, 0.7, 4, 6.3), 2, 2);
    // Starts at height 5 while the first link ends at 7, so the two overlap by 2 pixels and look
    // joined.
    p.drawRoundedRect(QRectF(2.5, 5, 4, 6.3), 2, 2);
    return image;
}

} // namespace

int32_t recordBarColor()
{
    MainForm* form = MainForm::loaded();
    const int32_t color
        = form && form->ubBackPic(0) ? form->ubBackPic(0)->Point(0, 5 * gProgram.twipsPerPixelY) : -1;
    // A negative colour stands for no bar or no readable point, and the face colour takes its
    // place.
    return color < 0 ? pvGetFaceColor() : color;
}

void pvPrepareRecordBar()
{
    MainForm* form = MainForm::loaded();
    if (!form || !form->RecLinkPic || !form->RecBarBkPic)
        return;
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    const int32_t color = recordBarColor();

    ui::PictureBox& strip = *form->RecLinkPic;
    strip.setAutoRedraw(true);
    strip.Move(0, 0, 80 * px, 22 * py);
    frDrawCaptionBar(strip, int32_t(22 * py), int32_t(80 * px), color, QString(), QString(), 0,
        QStringLiteral("recbar"), -1, 0);
    strip.Line(39 * px, 0, 39 * px, 22 * py, glShiftColor(color, -50));

    ui::PictureBox& sheet = *form->RecBarBkPic;
    sheet.setAutoRedraw(true);
    sheet.Move(0, 0, 80 * px, 66 * py);
    // Taken only after the caption bar and the dividing line are drawn, so that all three rows
    // carry both.
    const QImage base = strip.Image();
    const QImage attach = attachIcon();
    const QImage link = linkIcon();
    const QImage down = menuImage(QStringLiteral("down"));
    for (int16_t row = 0; row < 3; ++row) {
        // Rows start at 0, 22 and 44 pixels. In row 2 the attachment icon lands at x = 3 + 1 = 4
        // and y = 44 + 6 + 1 = 51 pixels.
        const double y0 = 22 * py * row;
        const double d = row == 2 ? px : 0; // the pressed look moves the icons right and down
        sheet.PaintPicture(base, 0, y0);
        pvDrawButtonFrame(sheet, color, 1 * px, y0 + 2 * py, 36 * px, 18 * py, row);
        pvDrawButtonFrame(sheet, color, 41 * px, y0 + 2 * py, 36 * px, 18 * py, row);
        sheet.PaintPicture(attach, 3 * px + d, y0 + 6 * py + d);
        sheet.PaintPicture(link, 44 * px + d, y0 + 6 * py + d);
        // Without the arrow picture the buttons are still drawn, only without their arrows.
        if (!down.isNull()) {
            sheet.PaintPicture(down, 28 * px + d, y0 + 5 * py + d);
            sheet.PaintPicture(down, 68 * px + d, y0 + 5 * py + d);
        }
    }
    gMainWindowState.recLinkHotPart = -1;
}

} // namespace korva
