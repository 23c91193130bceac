/*
 * Paints the strip's two buttons from an image sheet and turns pointer positions into a hot
 * button, a pressed look or an open menu. pvRecordLinksHover compares the hot part and button
 * state with those kept from the call before, so a press has to be reported before its release can
 * open a menu. With recLinkOffset above 0 the first place no longer stands for attachments: its
 * picture is taken further right in the sheet and a click there opens the links menu.
 */
#include "mainwindow/RecordLinks.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "exchange/ImportState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/UserButtonBarPointer.h"
#include "platform/ui/PictureBox.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"

#include <QCoreApplication>

#include <cmath>

namespace korva {

namespace {

int16_t gRecLinkLastButton = 0; // the button state of the previous call: 0 or 1

constexpr int attachmentsField = -10;
constexpr int linksField = -20;

// Restores the strip's normal look, lets it paint, and pops the menu up just below the record
// bar, xTwips (plus 2 pixels) right of the strip's left edge.
void popUpBelowBar(MainForm& form, ui::Menu* menu, double xTwips)
{
    // This re-enters the hover code with a point outside the strip and button 0. No button is hit,
    // so the inner call opens no menu, runs to its end and stores button state 0. The events are
    // processed next so that the normal look is on screen before the menu appears.
    pvRecordLinksHover(-1000, 0, 0);
    QCoreApplication::processEvents();
    const double x = form.BackPic->Left() + form.RecLinkPic->Left() + xTwips + 2 * gProgram.twipsPerPixelX;
    const double y = form.BackPic->Top() + gProgram.barHeightTwips + 2 * gProgram.twipsPerPixelX;
    form.PopupMenu(menu, x, y);
}

} // namespace

RecordLinkCounts recordLinkCounts(const RecordData& record)
{
    RecordLinkCounts counts;
    const double files
        = mathSafeVal(ParGet(qeGetData(record, attachmentsField), QStringLiteral("filen")), true);
    // The bounds keep the conversion to int32_t defined; a negative, infinite or huge value counts
    // as no attachments.
    counts.attachments = std::isfinite(files) && files > 0 && files < 1e9 ? int32_t(files) : 0;
    counts.links = pvCountIdList(qeGetData(record, linksField));
    return counts;
}

void pvRecordLinksHover(double x, double y, int16_t button)
{
    if (gDatabase.curRecord.Id == -1 || gImportSourceOpen)
        return;
    MainForm* form = MainForm::loaded();
    if (!form || !form->RecLinkPic || !form->RecBarBkPic)
        return;
    ui::PictureBox& strip = *form->RecLinkPic;
    const RecordLinkCounts counts = recordLinkCounts(gDatabase.curRecord);
    const int16_t b = button == -1 ? gRecLinkLastButton : button;
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    const double buttonWidth = 40 * px;
    const double barHeight = 22 * py;

    int16_t hit = -1;
    // Buttons are 40 pixels wide: x at 39 pixels gives 0 and at 40 gives 1. A point outside the
    // strip leaves -1.
    if (!(y < 0 || y > barHeight || x < 0 || x > strip.Width() - px))
        hit = int16_t(std::floor(x / buttonWidth));
    // Mouse moves within one button end here, without a repaint.
    if (hit == gMainWindowState.recLinkHotPart && b == gRecLinkLastButton)
        return;
    gMainWindowState.recLinkHotPart = hit;

    const QImage sheet = form->RecBarBkPic->Image();
    strip.PaintPicture(
        sheet, 0, 0, buttonWidth, barHeight, gMainWindowState.recLinkOffset, 0, buttonWidth, barHeight);
    strip.PaintPicture(sheet, buttonWidth, 0, buttonWidth, barHeight, buttonWidth, 0, buttonWidth, barHeight);
    // Below the normal look in row 0 the sheet holds the hot looks: b = 0 reads from 22 pixels
    // down, b = 1 from 44.
    const double lookY = barHeight * (b + 1);
    if (hit == 0)
        strip.PaintPicture(sheet, 0, 0, buttonWidth, barHeight, gMainWindowState.recLinkOffset, lookY,
            buttonWidth, barHeight);
    else if (hit == 1)
        strip.PaintPicture(sheet, buttonWidth, 0, buttonWidth, barHeight, buttonWidth, lookY, buttonWidth, barHeight);

    // A release over a button opens its menu; the reset inside clears the button state, so one
    // release opens one menu, and it has already painted the strip's normal look.
    const bool released = gRecLinkLastButton == 1 && b == 0;
    if (released && hit == 0 && gMainWindowState.recLinkOffset == 0) {
        popUpBelowBar(*form, form->mnuAtts, 0);
        return;
    }
    if (released && (hit == 1 || (hit == 0 && gMainWindowState.recLinkOffset > 0))) {
        // Offset 0 puts the menu under the second button, 40 pixels in; an offset of 40 pixels
        // puts it at the strip's left edge.
        popUpBelowBar(*form, form->mnuRecLinks, buttonWidth - gMainWindowState.recLinkOffset);
        return;
    }

    strip.setFontBold(false);
    strip.setFontSize(8);
    const bool linksHot = hit == 1 || (hit == 0 && gMainWindowState.recLinkOffset > 0);
    if (counts.attachments > 0 && gMainWindowState.recLinkOffset == 0) {
        // A pressed button's number moves one pixel right and down with it.
        const double shift = hit == 0 ? b * px : 0;
        repDrawText(strip, 12 * px + shift, 4 * px + shift, QString::number(counts.attachments), QString(), -1, 0);
    }
    if (counts.links > 0) {
        const double shift = linksHot ? b * px : 0;
        repDrawText(strip, 40 * px + 13 * px - gMainWindowState.recLinkOffset + shift, 4 * px + shift,
            QString::number(counts.links), QString(), -1, 0);
    }
    // Stored last, because the release test above needs the previous state.
    gRecLinkLastButton = b;
}

void pvResetStripHover(const QWidget* under)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    for (int16_t i = 0; i <= form->ubPic.UBound(); ++i) {
        const ui::PictureBox* bar = form->ubPic(i);
        if (bar && bar != under && bar->isVisible())
            pvBarHoverReset(i);
    }
    // Passing -1 keeps the button state, so clearing the hover is never taken for a release.
    if (form->RecLinkPic != under)
        pvRecordLinksHover(-1000, 0, -1);
}

void resetRecordLinks()
{
    gMainWindowState.recLinkHotPart = -1;
    gMainWindowState.recLinkOffset = 0;
    gRecLinkLastButton = 0;
}

} // namespace korva
