// The events of the element controls on the main window's form canvas: each is handed, in one
// call, to the element behaviour with this window, its current record and the form built on the
// canvas. Only label elements and the bare canvas have behaviour of their own here.
#include "mainwindow/MainForm.h"

#include "forms/ComboElements.h"
#include "forms/FormHost.h"
#include "forms/ImageElements.h"
#include "forms/MainRecordShow.h"
#include "forms/RelationGrids.h"
#include "forms/SimpleElements.h"
#include "forms/TextElements.h"
#include "forms/ValueButtons.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"
#include "report/RichTextToolbar.h"
#include "shell/Progress.h"
#include "store/RecordData.h"
#include "tableview/GridEvents.h"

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

    h.SomeText.on(&ui::TextBox::Change, this, &MainForm::SomeText_Change);
    onMemberEvent(h.SomeText, &E::DblClick, this, &MainForm::SomeText_DblClick);
    onMemberEvent(h.SomeText, &E::GotFocus, this, &MainForm::SomeText_GotFocus);
    onMemberEvent(h.SomeText, &E::LostFocus, this, &MainForm::SomeText_LostFocus);
    onMemberEvent(h.SomeText, &E::KeyPress, this, &MainForm::SomeText_KeyPress);

    h.SomeTextM.on(&ui::TextBox::Change, this, &MainForm::SomeTextM_Change);
    onMemberEvent(h.SomeTextM, &E::LostFocus, this, &MainForm::SomeTextM_LostFocus);

    h.SomeRTF.on(&richtext::RichTextBox::Change, this, &MainForm::SomeRTF_Change);
    h.SomeRTF.on(&richtext::RichTextBox::SelChange, this, &MainForm::SomeRTF_SelChange);
    onMemberEvent(h.SomeRTF, &E::LostFocus, this, &MainForm::SomeRTF_LostFocus);
    onMemberEvent(h.SomeRTF, &E::GotFocus, this, &MainForm::SomeRTF_GotFocus);
    onMemberEvent(h.SomeRTF, &E::KeyDown, this, &MainForm::SomeRTF_KeyDown);

    h.SomeButt.on(&ui::PictureBox::Click, this, &MainForm::SomeButt_Click);
    onMemberEvent(h.SomeButt, &E::GotFocus, this, &MainForm::SomeButt_GotFocus);
    onMemberEvent(h.SomeButt, &E::LostFocus, this, &MainForm::SomeButt_LostFocus);
    onMemberEvent(h.SomeButt, &E::KeyDown, this, &MainForm::SomeButt_KeyDown);
    onMemberEvent(h.SomeButt, &E::KeyUp, this, &MainForm::SomeButt_KeyUp);
    onMemberEvent(h.SomeButt, &E::MouseDown, this, &MainForm::SomeButt_MouseDown);
    onMemberEvent(h.SomeButt, &E::MouseUp, this, &MainForm::SomeButt_MouseUp);

    onMemberEvent(h.SomeImage, &E::DblClick, this, &MainForm::SomeImage_DblClick);
    onMemberEvent(h.SomeImage, &E::KeyPress, this, &MainForm::SomeImage_KeyPress);
    onMemberEvent(h.SomeImage, &E::MouseUp, this, &MainForm::SomeImage_MouseUp);

    // The grid speaks Qt: keys become virtual-key codes and shift masks, points twips.
    h.SomeMR2.on(&grid::Grid::doubleClicked, this, &MainForm::SomeMR2_DblClick);
    h.SomeMR2.on(&grid::Grid::keyPress, this, [](MainForm* f, int16_t index, QChar character, bool&) {
        f->SomeMR2_KeyPress(index, character.unicode());
    });
    h.SomeMR2.on(&grid::Grid::keyDown, this,
        [](MainForm* f, int16_t index, int key, Qt::KeyboardModifiers mods, bool&) {
            f->SomeMR2_KeyDown(index, ui::vkFromQtKey(key, mods), ui::shiftFromModifiers(mods));
        });
    h.SomeMR2.on(&grid::Grid::selectionChanging, this, &MainForm::SomeMR2_RowChange);
    h.SomeMR2.on(&grid::Grid::mouseUp, this,
        [](MainForm* f, int16_t index, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint point) {
            f->SomeMR2_MouseUp(index, ui::buttonsFromQt(button), ui::shiftFromModifiers(mods),
                ui::twipsFromPixels(point.x()), ui::twipsFromPixels(point.y()));
        });
    h.SomeMR2.on(&grid::Grid::scrolled, this, &MainForm::SomeMR2_Scroll);

    // A list is told of every typed character and every release, changed or not.
    onMemberEvent(h.SomeP, &E::KeyPress, this, &MainForm::SomeP_KeyPress);
    onMemberEvent(h.SomeP, &E::MouseUp, this, &MainForm::SomeP_MouseUp);

    h.SomeCombo.on(&ui::ComboBox::Click, this, &MainForm::SomeCombo_Click);
    onMemberEvent(h.SomeCombo, &E::KeyPress, this, &MainForm::SomeCombo_KeyPress);
    h.SomeFlag.on(&ui::CheckBox::Click, this, &MainForm::SomeFlag_Click);
    h.SomeRB.on(&ui::Button::Click, this, &MainForm::SomeRB_Click);
    onMemberEvent(h.SomeAT, &E::KeyPress, this, &MainForm::SomeAT_KeyPress);

    // A drop on a label reaches the canvas beneath it, which takes drops: nothing to wire.
    h.SomeLabel.on(&ui::Label::Click, this, &MainForm::SomeLabel_Click);
    onMemberEvent(h.SomeLabel, &E::MouseDown, this, &MainForm::SomeLabel_MouseDown);
    ui::on(MainPic->events(), &E::MouseDown, this, &MainForm::MainPic_MouseDown);
}

void MainForm::SomeText_Change(int16_t Index)
{
    elsTextChanged(this, gCurRecord, gCurFormIndex, Index);
}

void MainForm::SomeText_DblClick(int16_t Index)
{
    bool force = false;
    elsEditTextValue(this, gCurRecord, gCurFormIndex, Index, force);
}

void MainForm::SomeText_GotFocus(int16_t Index)
{
    elsTextGotFocus(this, gCurRecord, gCurFormIndex, Index);
}
void MainForm::SomeText_LostFocus(int16_t Index)
{
    elsTextLostFocus(this, gCurRecord, gCurFormIndex, Index);
}
void MainForm::SomeText_KeyPress(int16_t Index, int KeyAscii)
{
    elsTextKeyPress(this, gCurRecord, Index, KeyAscii);
}

void MainForm::SomeTextM_Change(int16_t Index)
{
    elsMultiTextChanged(this, gCurRecord, Index);
}
void MainForm::SomeTextM_LostFocus(int16_t Index)
{
    elsCommitMultiText(this, gCurRecord, gCurFormIndex, Index);
}

void MainForm::SomeRTF_Change(int16_t Index)
{
    elsRichTextChanged(this, gCurRecord, Index);
}
void MainForm::SomeRTF_LostFocus(int16_t Index)
{
    elsCommitRichText(this, gCurRecord, gCurFormIndex, Index);
}
void MainForm::SomeRTF_GotFocus(int16_t Index)
{
    rtfAttachToolbar(Host->SomeRTF(Index), this);
}

void MainForm::SomeRTF_SelChange(int16_t Index)
{
    rtfAttachToolbar(Host->SomeRTF(Index), this);
    rtfShowSelectionFormat();
}

void MainForm::SomeButt_Click(int16_t Index)
{
    elsValueButtClick(this, gCurRecord, Index);
}
void MainForm::SomeButt_GotFocus(int16_t Index)
{
    elsValueButtGotFocus(this, gCurRecord, Index);
}
void MainForm::SomeButt_LostFocus(int16_t Index)
{
    elsValueButtLostFocus(this, gCurRecord, Index);
}

void MainForm::SomeButt_KeyDown(int16_t Index, int16_t KeyCode, int16_t Shift)
{
    elsValueButtKeyDown(this, gCurRecord, Index, KeyCode, Shift);
}

void MainForm::SomeButt_KeyUp(int16_t Index, int16_t KeyCode, int16_t Shift)
{
    elsValueButtKeyUp(this, gCurRecord, Index, KeyCode, Shift);
}

void MainForm::SomeButt_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)
{
    elsValueButtMouseDown(Index, this, gCurRecord, Button, Shift, X, Y);
}

// The picture box clicks for the left button only; a value button also takes the right and the
// middle button's click, released over it.
void MainForm::SomeButt_MouseUp(int16_t Index, int16_t Button, int16_t, double X, double Y)
{
    const ui::PictureBox* button = Host->SomeButt(Index);
    if (Button != 1 && button && X >= 0 && Y >= 0 && X < button->Width() && Y < button->Height())
        SomeButt_Click(Index);
}

void MainForm::SomeImage_DblClick(int16_t Index)
{
    elsImageDblClick(Index, this, gCurRecord);
}
void MainForm::SomeImage_KeyPress(int16_t Index, int KeyAscii)
{
    elsImageKeyPress(Index, this, gCurRecord, KeyAscii);
}

void MainForm::SomeImage_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)
{
    elsImageMouseUp(Index, this, gCurRecord, Button, Shift, X, Y);
}

void MainForm::SomeMR2_DblClick(int16_t Index)
{
    elsGridDblClick(this, gCurRecord, Index);
}
void MainForm::SomeMR2_KeyPress(int16_t Index, int KeyAscii)
{
    elsGridKeyPress(this, gCurRecord, Index, KeyAscii);
}

void MainForm::SomeMR2_KeyDown(int16_t Index, int16_t KeyCode, int16_t Shift)
{
    elsGridKeyDown(this, gCurRecord, Index, KeyCode, Shift);
}

void MainForm::SomeMR2_RowChange(int16_t Index, bool& Cancel)
{
    elsGridRowChange(this, gCurRecord, Index, Cancel);
}

void MainForm::SomeMR2_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y)
{
    elsGridMouseUp(this, gCurRecord, Index, Button, Shift, X, Y);
}

void MainForm::SomeMR2_Scroll(int16_t Index)
{
    if (RelationGrid* grid = Host->SomeMR2(Index))
        tsGridScrolled(*grid);
}

// The key itself is not passed: the list's selection is read whole.
void MainForm::SomeP_KeyPress(int16_t Index, int)
{
    elsListChanged(this, gCurRecord, Index);
}
void MainForm::SomeP_MouseUp(int16_t Index, int16_t, int16_t, double, double)
{
    elsListChanged(this, gCurRecord, Index);
}

void MainForm::SomeCombo_Click(int16_t Index)
{
    elsComboClick(this, gCurRecord, Index);
}
void MainForm::SomeCombo_KeyPress(int16_t Index, int KeyAscii)
{
    elsComboKeyPress(this, gCurRecord, Index, KeyAscii);
}
void MainForm::SomeFlag_Click(int16_t Index)
{
    elsFlagClick(this, gCurRecord, Index);
}
void MainForm::SomeRB_Click(int16_t Index)
{
    elsButtonClick(this, gCurRecord, Index);
}
void MainForm::SomeAT_KeyPress(int16_t Index, int KeyAscii)
{
    elsActionTextKeyPress(this, gCurRecord, Index, KeyAscii);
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
