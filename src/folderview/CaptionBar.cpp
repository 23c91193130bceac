/*
 * Paints bars straight onto a PictureBox in twips, turning pixel offsets into twips with the
 * program's per-pixel factors. A bar is cleared, framed, given its icon and then its caption, so
 * later parts lie over earlier ones. The bevel is drawn separately and has to follow the bar,
 * whose clearing would wipe it out. Frame, emboss and bevel take their shades from the bar's own
 * colour.
 */
#include "folderview/CaptionBar.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/Colors.h"
#include "dialogs/Fonts.h"
#include "platform/ui/PictureBox.h"
#include "report/TextDrawing.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"

namespace korva {

namespace {

double barPx(double pixels) { return pixels * gProgram.twipsPerPixelX; }
double barPy(double pixels) { return pixels * gProgram.twipsPerPixelY; }

} // namespace

void frDrawCaptionBar(ui::PictureBox& picture, int32_t height, int32_t width, int32_t backColor,
    const QString& caption, const QString& iconKey, int16_t xOffset, const QString& style, int32_t textColor,
    int32_t top)
{
    const bool recordBar = style == QLatin1String("recbar");
    const bool statusBar = style == QLatin1String("statusbar");
    // A bar keeps what is drawn on it through shows and resizes.
    picture.setAutoRedraw(true);
    picture.setBackColor(backColor);
    picture.Cls();

    const int32_t shade = glShiftColor(backColor, -50);
    const double frameLeft = recordBar || statusBar ? -100 : 0;
    // The box ends one pixel short of width and height so that its right and bottom lines stay
    // inside the bar: at 15 twips per pixel, a width of 3000 puts the right line at 2985.
    picture.Line(frameLeft, top, width - barPx(1), top + height - barPy(1), shade, ui::LineKind::Box);

    // A key of a single character counts as no icon, just like an empty one.
    if (iconKey.size() > 1) {
        suEnsureMenuIcon(iconKey);
        const QImage icon = menuImage(iconKey);
        if (!icon.isNull())
            picture.PaintPicture(icon, barPx(6) + xOffset, barPy(3) + top);
    }
    if (!statusBar)
        suApplyFontText(gProgram.barFont, &picture, -1);

    // The emboss is the caption drawn twice: first in the dark shade, one pixel further right and
    // about one and a half pixels lower, then in the text colour on top.
    picture.setForeColor(shade);
    double textHeight = picture.TextHeight(caption);
    repDrawText(picture, barPx(25) + xOffset, barPy(11) + 1.49 * gProgram.twipsPerPixelY - textHeight / 2,
        caption, QString(), -1, 0);

    picture.setForeColor(textColor == -1 ? glContrastColor(backColor) : textColor);
    textHeight = picture.TextHeight(caption);
    repDrawText(picture, barPx(24) + xOffset, barPy(11) - textHeight / 2, caption, QString(), -1, 0);
    picture.setTag(caption);
}

void frDrawBevel(ui::PictureBox& picture, int32_t color)
{
    const int32_t dark = glShiftColor(color, -30);
    const int32_t light = glShiftColor(color, 30);
    picture.Line(barPx(14), barPy(21), barPx(14), barPy(34), dark);
    picture.Line(barPx(15), barPy(21), barPx(15), barPy(34), light);
    picture.Line(barPx(20), barPy(34), barPx(14), barPy(34), dark);
    picture.Line(barPx(20), barPy(33), barPx(15), barPy(33), light);
}

} // namespace korva
