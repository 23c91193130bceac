// The record window's frame: where it opens for a form, how its form area, button strip and
// no-record panel fill the window at every resize, and the place remembered per form.
#include "records/RecordForm.h"

#include "actions/FormParts.h"
#include "common/ParamString.h"
#include "dialogs/RecordWindows.h"
#include "forms/CanvasArrange.h"
#include "forms/FormHost.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "forms/RecordSelectAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBar.h"
#include "records/RecordsState.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

#include <algorithm>

namespace korva {

void resetRecordWindowRects()
{
    gRecordsState.recordWindowRects.fill(RecordWindowRect{});
}

namespace {

constexpr double formAreaMin = 300;
constexpr double formAreaMax = 20000;
constexpr double nestedWindowOffset = 500; // a second window of a form opens this far right and down

} // namespace

void RecordForm::RememberWindowRect()
{
    const int16_t formIndex = formState().FormFormI;
    if (formIndex < 0 || formIndex >= recordWindowFormSlots)
        return;
    gRecordsState.recordWindowRects[size_t(formIndex)]
        = { int32_t(Left()), int32_t(Top()), int32_t(Width()), int32_t(Height()) };
}

// A window of the form opened before sets the place (a little further on, so that a window
// opened from inside it does not cover it); else the form's size, centred on the screen.
void RecordForm::placeForForm(int16_t formIndex)
{
    if (formIndex < 0 || formIndex >= recordWindowFormSlots)
        return;
    const FormDef& form = formAt(formIndex);
    const double tabHeight = formPartCount(form) > 1 ? FormsSwitch->Height() : 0;
    const RecordWindowRect& remembered = gRecordsState.recordWindowRects[size_t(formIndex)];
    const double screenW = ui::Screen::Width();
    const double screenH = ui::Screen::Height();
    if (remembered.Top > 0) {
        Move(remembered.Left + nestedWindowOffset, remembered.Top + nestedWindowOffset, remembered.Width,
            remembered.Height);
    } else {
        const double width = std::clamp(double(form.Width) + 1000, 1000.0, std::max(1000.0, screenW - 2000));
        const double height
            = std::clamp(double(form.Height) + tabHeight + 2000, 1000.0, std::max(1000.0, screenH - 2000));
        Move((screenW - width) / 2, (screenH - height) / 2, width, height);
    }
    RememberWindowRect();
}

void RecordForm::Form_Resize()
{
    const double px = ui::Screen::TwipsPerPixelX();
    const double py = ui::Screen::TwipsPerPixelY();
    const double W = ui::twipsFromPixels(clientSize().width());
    const double H = ui::twipsFromPixels(clientSize().height());

    const double T = ParGetNum(gDbHead.Params, QStringLiteral("rtfbox_pos")) == 1 ? RTBox->Height() : 0;
    BackPic->Move(0, T, std::clamp(W - BackPic->Left() - px, formAreaMin, formAreaMax),
        std::clamp(H - py - ButtonsPic->Height() - T, formAreaMin, formAreaMax));
    NoRecPic->Move(0, 0, W, H);
    NoRecLab->Move(0, (H - NoRecLab->Height()) / 2, W);
    ButtonsPic->Move(0, H - ButtonsPic->Height(), W);
    CancelButt->setLeft(W - CancelButt->Width() - 100);
    OkButt->setLeft(CancelButt->isHidden() ? CancelButt->Left() : CancelButt->Left() - OkButt->Width() - 100);

    frArrangeCanvas(this, false);
    // The bars lie along the frame's bottom and right edges inside it; each stops short of the
    // other when both show.
    const double bw = BackPic->Width();
    const double bh = BackPic->Height();
    HScroll1->Move(0, bh - HScroll1->Height(), std::max(0.0, bw - (VScroll1->isHidden() ? 0 : VScroll1->Width())));
    VScroll1->Move(bw - VScroll1->Width(), 0, VScroll1->Width(),
        std::max(0.0, bh - (HScroll1->isHidden() ? 0 : HScroll1->Height())));
    HScroll1->raise();
    VScroll1->raise();
    RememberWindowRect();
    pvRedrawFormTabs(this, CurRec);
}

// Shown is on screen: the cached window is marked at once and its place taken as it came out,
// before the window is activated (which may come later, or not at all off screen).
void RecordForm::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    if (IsStatic)
        setRecordWindowShown(formState().FormFormI, true);
    RememberWindowRect();
}

void RecordForm::Form_Activate()
{
    if (IsStatic)
        setRecordWindowShown(formState().FormFormI, true);
    Form_Resize();
    if (ExecuteOnRecordSelectAction) {
        ExecuteOnRecordSelectAction = false;
        if (CurRec.PoolSlot != -1)
            elsRunOnSelect(this, CurRec);
    }
}

} // namespace korva
