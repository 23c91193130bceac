// The record window's events: its own controls, menus and timers, and the element controls of
// its canvas, which go to the element behaviour exactly as on the main window.
#include "records/RecordForm.h"

#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "forms/CanvasArrange.h"
#include "forms/CanvasEventForwarding.h"
#include "forms/FormHost.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "forms/LinkedRecordOpen.h"
#include "forms/RecordCommands.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Timer.h"
#include "store/FormDef.h"
#include "store/OpenRecordPool.h"
#include "tableview/CellActions.h"

namespace korva {

// Connects the frame's own controls directly and leaves the element controls on the canvas to the
// Host's forwarding. It dereferences Host and the control pointers, so all of them must exist
// before it runs.
void RecordForm::installEvents()
{
    ui::on(this, &ui::Form::Load, this, &RecordForm::Form_Load);
    ui::on(this, &ui::Form::Resize, this, &RecordForm::Form_Resize);
    ui::on(this, &ui::Form::Activate, this, &RecordForm::Form_Activate);
    ui::on(this, &ui::Form::QueryUnload, this, &RecordForm::Form_QueryUnload);
    ui::on(this, &ui::Form::Unload, this, &RecordForm::Form_Unload);
    ui::on(OkButt, &ui::Button::Click, this, &RecordForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &RecordForm::CancelButt_Click);
    NavButt.on(&ui::Button::Click, this, &RecordForm::NavButt_Click);
    ui::on(CloseTimer, &ui::Timer::Tick, this, &RecordForm::CloseTimer_Timer);
    ui::on(CheckDBTimer, &ui::Timer::Tick, this, &RecordForm::CheckDBTimer_Timer);

    FormHost& h = *Host;
    // The record and the form index are handed over as functions, not values, because showRecord
    // replaces CurRec and may lay out another form while these connections stay in place.
    frForwardCanvasEvents(h, {[this]() -> RecordData& { return CurRec; }, [this] { return formState().FormFormI; }, true});
    // A relation grid's cell action places its menu just below the cell.
    h.SomeMR2.onEachMember([this](RelationGrid* grid) {
        // The handler captures its own grid because the signal's two numbers, ignored here, do not
        // tell which grid raised it.
        ui::on(grid, &grid::Grid::cellAction, this, [grid](RecordForm* f, int, int) { tsGridCellAction(f, *grid, -1); });
    });
    h.SomeLabel.on(&ui::Label::Click, this, &RecordForm::SomeLabel_Click);
    h.SomeLabel.onEachMember([this](ui::Label* label) {
        // MouseUp is connected label by label, and the index is read from the label when the event
        // arrives.
        ui::on(label->events(), &ui::ControlEvents::MouseUp, this,
            [label](RecordForm* f, int16_t button, int16_t shift, double x, double y) {
                f->SomeLabel_MouseUp(label->Index(), button, shift, x, y);
            });
    });
    ui::on(MainPic->events(), &ui::ControlEvents::MouseUp, this, &RecordForm::MainPic_MouseUp);
    ui::on(FormsSwitch->events(), &ui::ControlEvents::MouseDown, this, &RecordForm::FormsSwitch_MouseDown);
    ui::on(FormsSwitch->events(), &ui::ControlEvents::MouseMove, this, &RecordForm::FormsSwitch_MouseMove);
    ui::on(HScroll1, &ui::ScrollBar::Change, this, &RecordForm::Scroll_Change);
    ui::on(VScroll1, &ui::ScrollBar::Change, this, &RecordForm::Scroll_Change);
}

// The handlers read CurRec at the click, so after navigation they act on the record now shown
// without being connected again.
void RecordForm::installMenuEvents()
{
    ui::on(mnuAddFiles, &ui::Menu::Click, this, [](RecordForm* f) { elsAddFilesToRecord(f, f->CurRec); });
    ui::on(mnuAttMan, &ui::Menu::Click, this, [](RecordForm* f) { elsShowAttachmentManager(f, f->CurRec); });
    mnuAtt2.on(&ui::Menu::Click, this, [](RecordForm* f, int16_t index) { elsOpenAttachment(f->CurRec, index); });
    ui::on(mnuAddLink, &ui::Menu::Click, this, [](RecordForm* f) { elsAddRecordLink(f, f->CurRec); });
    ui::on(mnuRecLinkDel, &ui::Menu::Click, this, [](RecordForm* f) { elsDeleteRecordLinks(f, f->CurRec); });
    mnuRecLinks2.on(&ui::Menu::Click, this, [](RecordForm* f, int16_t index) {
        // The link to open travels in the item's Tag; an index with no menu item is ignored.
        if (const ui::Menu* item = f->mnuRecLinks2(index))
            elsOpenLinkedRecord(item->Tag());
    });
    mnuRecUserOp.on(&ui::Menu::Click, this, &RecordForm::mnuRecUserOp_Click);
}

void RecordForm::NavButt_Click(int16_t Index)
{
    frNavRecords(Index);
}

// The chosen operation runs from the close timer, once the menu has closed.
void RecordForm::mnuRecUserOp_Click(int16_t Index)
{
    // Only the latest choice is kept: a second one made before the next tick replaces the first.
    PendingUserOp = Index;
}

int32_t RecordForm::activeScriptDepth() const
{
    return gActionsState.scriptDepth;
}

// A chosen operation runs before the close request is looked at, so a close its script asks for
// can be taken in the same tick. With a depth of 1 at preparation, a request made at depth 2 waits
// until the depth is back to 1; until then it stays stored for later ticks.
void RecordForm::CloseTimer_Timer()
{
    if (PendingUserOp >= 0) {
        const int32_t operation = PendingUserOp;
        // Cleared before the script runs, so a tick arriving meanwhile does not start the
        // operation again.
        PendingUserOp = -1;
        const int16_t formIndex = formState().FormFormI;
        if (formIndex >= 0) {
            // Operation 3 takes its script from the form parameter "pmenu_3_script".
            const QString script = ParGet(formAt(formIndex).Params,
                QStringLiteral("pmenu_") + QString::number(operation) + QStringLiteral("_script"));
            pvRunActionLineSimple(script, CurRec, this, false);
        }
    }
    // A script asking for the close is finished first: scripts that ran before the window was
    // prepared (the one that opened it) do not count.
    if (!CloseMeByScript.isEmpty() && activeScriptDepth() <= m_scriptDepthAtShow && !gProgram.progressShown) {
        // Taken and cleared first, so a tick during a question asked on the way out finds no
        // request, and a refused close is not retried by itself. Text other than "ok" or "cancel"
        // is dropped here too.
        const QString request = CloseMeByScript;
        CloseMeByScript.clear();
        if (request == QLatin1String("ok"))
            OkButt_Click();
        else if (request == QLatin1String("cancel"))
            CancelButt_Click();
    }
}

// The database was closed under the window: it goes at once, nothing saved, nothing asked.
void RecordForm::CheckDBTimer_Timer()
{
    if (gDbClosed == 0)
        return;
    // A PoolSlot of -1 means no pool entry is held, so there is nothing to release.
    if (CurRec.PoolSlot != -1)
        (void)suReleaseOpenRecord(CurRec, false, true); // nothing is committed, so nothing can refuse it
    // Marks the record as let go before unloading: RecordEditEnd returns true at once for such a
    // record, without asking about changes.
    CurRec.Id = -1;
    CurRec.PoolSlot = -1;
    unload();
}

void RecordForm::MainPic_MouseUp(int16_t Button, int16_t, double, double)
{
    if (Button == ui::button::Right && mnuRecUserOpMenu->Visible())
        PopupMenu(mnuRecUserOpMenu);
}

void RecordForm::SomeLabel_Click(int16_t)
{
    // Takes the focus away from whichever control held it.
    suSafeSetFocus(MainPic);
}

void RecordForm::SomeLabel_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)
{
    const ui::Label* label = Host->SomeLabel(Index);
    // Turns the label's own coordinates into those of its container: a click at X 50 on a label
    // whose Left is 1200 is passed on as 1250.
    MainPic_MouseUp(Button, Shift, X + (label ? label->Left() : 0), Y + (label ? label->Top() : 0));
}

void RecordForm::FormsSwitch_MouseDown(int16_t Button, int16_t, double X, double Y)
{
    // Press and move share one routine, told apart by the last argument; fractions of the position
    // are cut off.
    if (Button == ui::button::Left)
        pvFormTabsHover(this, CurRec, int32_t(X), int32_t(Y), true);
}

void RecordForm::FormsSwitch_MouseMove(int16_t, int16_t, double X, double Y)
{
    pvFormTabsHover(this, CurRec, int32_t(X), int32_t(Y), false);
}

void RecordForm::Scroll_Change()
{
    // Both bars end here, and the canvas is arranged by the same call that Form_Resize makes.
    frArrangeCanvas(this, false);
}

} // namespace korva
