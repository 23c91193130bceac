// The events of the element controls on the main window's form canvas: each is handed, in one
// call, to the element behaviour with this window, its current record and the form built on the
// canvas. Only label elements, the bare canvas and the rich-text format keys have behaviour of
// their own here.
#include "mainwindow/MainForm.h"

#include "base/Progress.h"
#include "forms/CanvasEventForwarding.h"
#include "forms/FormHost.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "store/Database.h"
#include "store/RecordData.h"

namespace korva {

namespace {

// Wires a handler taking (Index, the event's arguments as copies) to an input event of every
// member of the array, present and future.
template <class T, class Signal, class... Args>
void onMemberEvent(
    ui::ControlArray<T>& array, Signal signal, MainForm* form, void (MainForm::*handler)(int16_t, Args...))
{
    array.onEachMember([signal, form, handler](T* member) {
        ui::on(member->events(), signal, form,
            [member, handler](MainForm* f, auto... args) { (f->*handler)(member->Index(), Args(args)...); });
    });
}

} // namespace

void MainForm::installElementEvents()
{
    installCanvasElementEvents();
    installRecordPopupMenu();
    installWindowEvents();
}

void MainForm::installCanvasElementEvents()
{
    FormHost& h = *Host;
    using E = ui::ControlEvents;
    frForwardCanvasEvents(
        h, { []() -> RecordData& { return gDatabase.curRecord; }, [] { return gCurFormIndex; } });
    onMemberEvent(h.SomeRTF, &E::KeyDown, this, &MainForm::SomeRTF_KeyDown);

    // A drop on a label reaches the canvas beneath it, which takes drops: nothing to wire.
    h.SomeLabel.on(&ui::Label::Click, this, &MainForm::SomeLabel_Click);
    onMemberEvent(h.SomeLabel, &E::MouseDown, this, &MainForm::SomeLabel_MouseDown);
    ui::on(MainPic->events(), &E::MouseDown, this, &MainForm::MainPic_MouseDown);
}

// A label acts as the canvas under it: moving the focus to the canvas ends the edit of the
// element that had it, then the canvas's click saves the record.
void MainForm::SomeLabel_Click(int16_t)
{
    suSafeSetFocus(MainPic);
    BackPic_Click();
}

void MainForm::SomeLabel_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)
{
    suSafeSetFocus(MainPic);
    const ui::Label* label = Host->SomeLabel(Index);
    if (!label)
        return;
    MainPic_MouseDown(Button, Shift, X + label->Left(), Y + label->Top());
}

void MainForm::MainPic_MouseDown(int16_t Button, int16_t, double, double)
{
    if (Button == ui::button::Right)
        PopUpRecordMenu(true, false);
}

} // namespace korva
