/*
 * Connects the input events and signals of a form canvas's control arrays to the functions that
 * handle the elements. One call wires the arrays group by group, and two templates do the
 * connecting, one for input events and one for the controls' own signals. The handlers share one
 * constant event source and ask it for the record and form index when the event arrives, not when
 * it is wired. Some handlers also hold the form host by reference, so the host must outlive the
 * connections. Nothing here looks for an earlier wiring of the same host.
 */
#include "forms/CanvasEventForwarding.h"

#include "common/ParamString.h"
#include "forms/ComboElements.h"
#include "forms/ElementOfControl.h"
#include "forms/FormHost.h"
#include "forms/ImageElements.h"
#include "forms/RelationGrids.h"
#include "forms/SimpleElements.h"
#include "forms/TextElements.h"
#include "forms/ValueButtons.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"
#include "report/RichTextToolbar.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "tableview/CellEdit.h"
#include "tableview/GridEvents.h"
#include "tableview/GridSelection.h"

#include <memory>
#include <utility>

namespace korva {

namespace {

using CanvasEvents = ui::ControlEvents;
using CanvasEventSourceRef = std::shared_ptr<const CanvasEventSource>;

// Wires a handler taking (window, source, member index, the event's arguments) to an input event
// of every member of the array, present and future.
template <class T, class Signal, class Handler>
void forwardMemberEvent(ui::ControlArray<T>& array, Signal signal, QWidget* window, CanvasEventSourceRef source, Handler handler)
{
    array.onEachMember([signal, window, source, handler](T* member) {
        // The index is read from the member when the event fires. The arguments are forwarded as
        // they came, so a handler that takes the key by reference can change it for the sender,
        // while one that takes it by value cannot.
        ui::on(member->events(), signal, window, [member, source, handler](QWidget* w, auto&&... args) {
            handler(w, *source, member->Index(), std::forward<decltype(args)>(args)...);
        });
    });
}

// Wires a handler taking (window, source, member index, the signal's arguments) to a signal of
// every member.
template <class T, class Signal, class Handler>
void forwardMemberSignal(ui::ControlArray<T>& array, Signal signal, QWidget* window, CanvasEventSourceRef source, Handler handler)
{
    // Here the array itself reports which member sent the signal, so no member pointer is kept.
    array.on(signal, window, [source, handler](QWidget* w, int16_t index, auto&&... args) {
        handler(w, *source, index, std::forward<decltype(args)>(args)...);
    });
}

// The key as typed; on a window where Enter stays on the element, Enter goes no further.
int keepEnterOnElement(const CanvasEventSource& source, int& key)
{
    // The key is copied before it is cleared: on a window where Enter stays, the caller gets 13
    // back and still acts on it, while the sender finds 0. Other keys pass unchanged.
    const int typed = key;
    if (source.enterStaysOnElement && key == ui::vk::Return)
        key = 0;
    return typed;
}

// Enter in a combo whose list the user may extend adds an item: the key is the combo's own.
bool comboTakesEnter(QWidget* window, int16_t controlIndex)
{
    const ElementDef* element = elementOfControl(window, ElCombo, controlIndex);
    // A control without an element counts as a combo that does not take Enter.
    return element && ParGetNum(element->Params, QStringLiteral("canedit")) == 1;
}

// Plain and multi-line texts and rich texts report each change at once and have a second call for
// when the focus leaves. The action text has only its key handler.
void forwardTextEvents(FormHost& h, QWidget* w, const CanvasEventSourceRef& s)
{
    forwardMemberSignal(h.SomeText, &ui::TextBox::Change, w, s, [](QWidget* win, const CanvasEventSource& src, int16_t i) {
        elsTextChanged(win, src.record(), src.formIndex(), i);
    });
    forwardMemberEvent(h.SomeText, &CanvasEvents::DblClick, w, s, [](QWidget* win, const CanvasEventSource& src, int16_t i) {
        // A double click asks without force; the variable exists for this one call, so nothing
        // carries over to the next.
        bool force = false;
        elsEditTextValue(win, src.record(), src.formIndex(), i, force);
    });
    forwardMemberEvent(h.SomeText, &CanvasEvents::GotFocus, w, s, [](QWidget* win, const CanvasEventSource& src, int16_t i) {
        elsTextGotFocus(win, src.record(), src.formIndex(), i);
    });
    forwardMemberEvent(h.SomeText, &CanvasEvents::LostFocus, w, s, [](QWidget* win, const CanvasEventSource& src, int16_t i) {
        elsTextLostFocus(win, src.record(), src.formIndex(), i);
    });
    // The key is taken by value, so this handler cannot hold back Enter or another character.
    forwardMemberEvent(h.SomeText, &CanvasEvents::KeyPress, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, int key) { elsTextKeyPress(win, src.record(), i, key); });

    forwardMemberSignal(h.SomeTextM, &ui::TextBox::Change, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsMultiTextChanged(win, src.record(), i); });
    // Changes are reported while typing, but the commit waits until the focus leaves the box.
    forwardMemberEvent(h.SomeTextM, &CanvasEvents::LostFocus, w, s, [](QWidget* win, const CanvasEventSource& src, int16_t i) {
        elsCommitMultiText(win, src.record(), src.formIndex(), i);
    });

    forwardMemberSignal(h.SomeRTF, &richtext::RichTextBox::Change, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsRichTextChanged(win, src.record(), i); });
    // The toolbar is attached to this box first, because showing the selection's format takes no
    // box as argument.
    forwardMemberSignal(h.SomeRTF, &richtext::RichTextBox::SelChange, w, s, [&h](QWidget* win, const CanvasEventSource&, int16_t i) {
        rtfAttachToolbar(h.SomeRTF(i), win);
        rtfShowSelectionFormat();
    });
    forwardMemberEvent(h.SomeRTF, &CanvasEvents::LostFocus, w, s, [](QWidget* win, const CanvasEventSource& src, int16_t i) {
        elsCommitRichText(win, src.record(), src.formIndex(), i);
    });
    // Focus alone attaches the toolbar too, so it follows the user into a box even when the
    // selection there does not change.
    forwardMemberEvent(h.SomeRTF, &CanvasEvents::GotFocus, w, s,
        [&h](QWidget* win, const CanvasEventSource&, int16_t i) { rtfAttachToolbar(h.SomeRTF(i), win); });

    // Enter runs the action text's action.
    forwardMemberEvent(h.SomeAT, &CanvasEvents::KeyPress, w, s, [](QWidget* win, const CanvasEventSource& src, int16_t i, int& key) {
        // The typed key goes on to the element even when it was cleared for the sender, so the
        // action still runs on a window where Enter stays.
        const int typed = keepEnterOnElement(src, key);
        elsActionTextKeyPress(win, src.record(), i, typed);
    });
}

// A value button is a picture box, so its clicks, focus, keys and mouse presses are passed on one
// by one. Clicks arrive by two ways, the Click signal for the left button and the mouse release
// for the others, and both end in the same function.
void forwardValueButtonEvents(FormHost& h, QWidget* w, const CanvasEventSourceRef& s)
{
    forwardMemberSignal(h.SomeButt, &ui::PictureBox::Click, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsValueButtClick(win, src.record(), i); });
    forwardMemberEvent(h.SomeButt, &CanvasEvents::GotFocus, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsValueButtGotFocus(win, src.record(), i); });
    forwardMemberEvent(h.SomeButt, &CanvasEvents::LostFocus, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsValueButtLostFocus(win, src.record(), i); });
    forwardMemberEvent(h.SomeButt, &CanvasEvents::KeyDown, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, int16_t key, int16_t shift) {
            elsValueButtKeyDown(win, src.record(), i, key, shift);
        });
    forwardMemberEvent(h.SomeButt, &CanvasEvents::KeyUp, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, int16_t key, int16_t shift) {
            elsValueButtKeyUp(win, src.record(), i, key, shift);
        });
    // The member index comes first in this call, before the window, unlike in the other value
    // button calls.
    forwardMemberEvent(h.SomeButt, &CanvasEvents::MouseDown, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, int16_t button, int16_t shift, double x, double y) {
            elsValueButtMouseDown(i, win, src.record(), button, shift, x, y);
        });
    // The picture box clicks for the left button only; a value button also takes the right and
    // the middle button's click, released over it.
    forwardMemberEvent(h.SomeButt, &CanvasEvents::MouseUp, w, s,
        [&h](QWidget* win, const CanvasEventSource& src, int16_t i, int16_t button, int16_t, double x, double y) {
            const ui::PictureBox* face = h.SomeButt(i);
            // Button 1 is left out because its click already came through the Click signal and
            // would count twice. The far edges are outside: on a face 1200 wide, x 1199 still
            // clicks and x 1200 does not.
            if (button != 1 && face && x >= 0 && y >= 0 && x < face->Width() && y < face->Height())
                elsValueButtClick(win, src.record(), i);
        });
}

void forwardImageEvents(FormHost& h, QWidget* w, const CanvasEventSourceRef& s)
{
    forwardMemberEvent(h.SomeImage, &CanvasEvents::DblClick, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsImageDblClick(i, win, src.record()); });
    // Enter opens the picture menu.
    forwardMemberEvent(h.SomeImage, &CanvasEvents::KeyPress, w, s, [](QWidget* win, const CanvasEventSource& src, int16_t i, int& key) {
        // As with the action text, the picture's handler sees Enter even where the sender is told
        // that no key was typed.
        const int typed = keepEnterOnElement(src, key);
        elsImageKeyPress(i, win, src.record(), typed);
    });
    forwardMemberEvent(h.SomeImage, &CanvasEvents::MouseUp, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, int16_t button, int16_t shift, double x, double y) {
            elsImageMouseUp(i, win, src.record(), button, shift, x, y);
        });
}

// The grid speaks Qt: keys become virtual-key codes and shift masks, points twips.
void forwardGridEvents(FormHost& h, QWidget* w, const CanvasEventSourceRef& s)
{
    forwardMemberSignal(h.SomeMR2, &grid::Grid::doubleClicked, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsGridDblClick(win, src.record(), i); });
    // The grid's cancel flag is left unnamed and untouched, so a typed character is not held back
    // here.
    forwardMemberSignal(h.SomeMR2, &grid::Grid::keyPress, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, QChar character, bool&) {
            elsGridKeyPress(win, src.record(), i, character.unicode());
        });
    // The key-down handler is called before the key-press one, and both run for Enter.
    forwardMemberSignal(h.SomeMR2, &grid::Grid::keyDown, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, int key, Qt::KeyboardModifiers mods, bool& cancel) {
            const int16_t code = ui::vkFromQtKey(key, mods);
            elsGridKeyDown(win, src.record(), i, code, ui::shiftFromModifiers(mods));
            // The grid types no character for Enter: the element is told of it here.
            if (code == ui::vk::Return) {
                // Where Enter stays on the element, the grid's own handling of it is cancelled;
                // elsewhere the flag is set to false and the grid goes on with the key.
                cancel = src.enterStaysOnElement;
                elsGridKeyPress(win, src.record(), i, ui::vk::Return);
            }
        });
    // The flag is handed through, so the decision about leaving the row lies with the element's
    // handler.
    forwardMemberSignal(h.SomeMR2, &grid::Grid::selectionChanging, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, bool& cancel) {
            elsGridRowChange(win, src.record(), i, cancel);
        });
    // The grid gives its point in pixels while the element handlers work in twips: at 15 twips to
    // the pixel, a release at 10, 20 is passed on as 150, 300.
    forwardMemberSignal(h.SomeMR2, &grid::Grid::mouseUp, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, Qt::MouseButton button, Qt::KeyboardModifiers mods,
            QPoint point) {
            elsGridMouseUp(win, src.record(), i, ui::buttonsFromQt(button), ui::shiftFromModifiers(mods),
                ui::twipsFromPixels(point.x()), ui::twipsFromPixels(point.y()));
        });
    // From here on the handlers look the grid up by its index at each event and do nothing when
    // there is none. They work on the grid object itself and need neither the record nor the form
    // index.
    forwardMemberSignal(h.SomeMR2, &grid::Grid::scrolled, w, s, [&h](QWidget*, const CanvasEventSource&, int16_t i) {
        if (RelationGrid* grid = h.SomeMR2(i))
            tsGridScrolled(*grid);
    });
    // Values typed into the cells go into the shared edit record and are saved when the grid
    // is left.
    forwardMemberSignal(h.SomeMR2, &grid::Grid::beforeEdit, w, s,
        [&h](QWidget*, const CanvasEventSource&, int16_t i, int row, int column, int startValue, bool& cancel) {
            if (RelationGrid* grid = h.SomeMR2(i))
                tsGridBeforeCellEdit(*grid, row, column, int16_t(startValue), cancel);
        });
    // This handler takes the window as well, unlike the one before the edit.
    forwardMemberSignal(h.SomeMR2, &grid::Grid::afterEdit, w, s,
        [&h](QWidget* win, const CanvasEventSource&, int16_t i, int row, int column) {
            if (RelationGrid* grid = h.SomeMR2(i))
                tsGridAfterCellEdit(win, *grid, row, column);
        });
    // Leaving and losing the focus are separate signals: the first carries a cancel flag for the
    // check of the typed values, the second has none and only reports.
    forwardMemberSignal(h.SomeMR2, &grid::Grid::leaving, w, s, [&h](QWidget*, const CanvasEventSource&, int16_t i, bool& cancel) {
        if (RelationGrid* grid = h.SomeMR2(i))
            tsGridValidate(*grid, cancel);
    });
    forwardMemberSignal(h.SomeMR2, &grid::Grid::lostFocus, w, s, [&h](QWidget*, const CanvasEventSource&, int16_t i) {
        if (RelationGrid* grid = h.SomeMR2(i))
            tsGridLostFocus(*grid);
    });
}

// Lists, combos, check boxes and buttons. Except for the combo's key press, these handlers pass on
// just the member that was used, not the key or the mouse position.
void forwardChoiceEvents(FormHost& h, QWidget* w, const CanvasEventSourceRef& s)
{
    // A list is told of every typed character and every release, changed or not; its selection
    // is read whole.
    forwardMemberEvent(h.SomeP, &CanvasEvents::KeyPress, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, int) { elsListChanged(win, src.record(), i); });
    forwardMemberEvent(h.SomeP, &CanvasEvents::MouseUp, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i, int16_t, int16_t, double, double) {
            elsListChanged(win, src.record(), i);
        });
    forwardMemberSignal(h.SomeCombo, &ui::ComboBox::Click, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsComboClick(win, src.record(), i); });
    forwardMemberEvent(h.SomeCombo, &CanvasEvents::KeyPress, w, s, [](QWidget* win, const CanvasEventSource& src, int16_t i, int& key) {
        const int typed = key;
        // Unlike the other controls, a combo holds Enter back only if its element has canedit set
        // to 1; otherwise Enter goes on even on a window where it would stay. The element is
        // looked up last, so other keys cost no search.
        if (typed == ui::vk::Return && src.enterStaysOnElement && comboTakesEnter(win, i))
            key = 0;
        elsComboKeyPress(win, src.record(), i, typed);
    });
    // Check boxes and buttons are wired by their Click signal alone, without key handlers that
    // could hold back Enter.
    forwardMemberSignal(h.SomeFlag, &ui::CheckBox::Click, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsFlagClick(win, src.record(), i); });
    forwardMemberSignal(h.SomeRB, &ui::Button::Click, w, s,
        [](QWidget* win, const CanvasEventSource& src, int16_t i) { elsButtonClick(win, src.record(), i); });
}

} // namespace

void frForwardCanvasEvents(FormHost& host, CanvasEventSource source)
{
    QWidget* window = host.Window;
    // The source is moved into one shared object, and each handler keeps a reference to it. It
    // therefore lives on after this function returns, for as long as a handler still exists.
    const auto shared = std::make_shared<const CanvasEventSource>(std::move(source));
    forwardTextEvents(host, window, shared);
    forwardValueButtonEvents(host, window, shared);
    forwardImageEvents(host, window, shared);
    forwardGridEvents(host, window, shared);
    forwardChoiceEvents(host, window, shared);
}

} // namespace korva
