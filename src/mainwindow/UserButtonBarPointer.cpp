/*
 * Follows the pointer over the bars and turns clicks into action lines, menus or edits. Positions
 * are tested against the rectangles that the layout left in gMainWindowState, and looks are
 * changed by copying a button's part of the hidden sheet onto the visible bar. Moves and presses
 * go through pvBarMouse, which records the position and the hot button; a release tracks once more
 * and then clicks what is hot. A click either runs the item or fills and opens the drop-down menu,
 * whose choice comes back through dropDownChoice. The bars must have been laid out first, because
 * without rectangles nothing can be hit.
 */
#include "mainwindow/UserButtonBarPointer.h"

#include "actions/ActionRunner.h"
#include "actions/KeyNames.h"
#include "actions/ScriptVars.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "folderview/FolderShow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "query/SavedQueryRecords.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/ToolbarText.h"
#include "store/WriteFailure.h"

#include <algorithm>
#include <utility>

namespace korva {

namespace {

// Gives a pointer into the live definition, or nullptr for a bad bar or slot. It is good only
// until the definition changes, so callers copy what they need before running an action.
const ToolbarButton* barItem(int bar, int slot)
{
    if (!validUserBar(bar) || slot < 0 || slot >= gButtonBars[size_t(bar)].ButtonCount)
        return nullptr;
    return &gButtonBars[size_t(bar)].Buttons[size_t(slot)];
}

// Fills the drop-down menu with the items after the button, as far as they belong to its menu;
// false when the user may see none of them.
bool fillDropDown(MainForm& form, int bar, int slot)
{
    ui::ControlArray<ui::Menu>& items = *form.ubMenuItem;
    // Entry 0 is kept and reused; the entries loaded for an earlier, longer menu go, from the last
    // down.
    for (int16_t i = items.UBound(); i >= 1; --i)
        items.Unload(i);
    const ToolbarDef& def = gButtonBars[size_t(bar)];
    int16_t position = 0;
    // Stops at the first item that does not belong to the menu, which is where the next button of
    // the bar begins.
    for (int k = slot + 1; k < def.ButtonCount && barItemInDropDown(def, k); ++k) {
        const ToolbarButton& item = def.Buttons[size_t(k)];
        if (!barItemVisible(item))
            continue;
        ui::Menu* entry = position == 0 ? items(0) : items.Load(position);
        if (!entry)
            continue;
        entry->setCaption(item.Kind == 2 ? QStringLiteral("-")
                                         : item.Caption + QLatin1Char('\t') + pvGetShortcutText(item.HotKey));
        // The tag holds the slot, not the place in the menu, because hidden items are skipped.
        // With a button in slot 3, a hidden item in 4 and a visible one in 5, the first entry gets
        // the tag 5.
        entry->setTag(QString::number(k));
        entry->setVisible(true);
        ++position;
    }
    return position > 0;
}

void setBarToolTip(int bar, const QString& text)
{
    if (ui::PictureBox* shown = userBarPicture(bar))
        shown->setToolTip(text);
}

} // namespace

ui::PictureBox* userBarPicture(int bar)
{
    MainForm* form = MainForm::loaded();
    return form && validUserBar(bar) ? form->ubPic(int16_t(bar)) : nullptr;
}

ui::PictureBox* userBarSheet(int bar)
{
    MainForm* form = MainForm::loaded();
    return form && validUserBar(bar) ? form->ubBackPic(int16_t(bar)) : nullptr;
}

QString barButtonToolTip(const ToolbarButton& item)
{
    const QString shortcut = pvGetShortcutText(item.HotKey);
    return shortcut.isEmpty() ? item.PopupText : item.PopupText + QStringLiteral("  (") + shortcut + QLatin1Char(')');
}

int16_t pvHitBarButton(int bar, double x, double y)
{
    // A bar that was never laid out has row height 0, so every point misses.
    if (!validUserBar(bar) || y < 0 || y >= gMainWindowState.barRowHeight[size_t(bar)])
        return -1;
    const int count = std::clamp(int(gButtonBars[size_t(bar)].ButtonCount), 0, toolbarButtonSlots);
    for (int slot = 0; slot < count; ++slot) {
        const BarButtonRect& rect = gMainWindowState.barButtonRects[size_t(bar)][size_t(slot)];
        // Items that are not on the bar have Width 0 and can never match. A button with X 100 and
        // Width 200 is hit for x above 100 and below 300, so a shared edge belongs to neither
        // neighbour.
        if (rect.X < x && x < rect.X + rect.Width)
            return int16_t(slot);
    }
    return -1;
}

void pvShowButtonState(int bar, int slot, int16_t state)
{
    ui::PictureBox* shown = userBarPicture(bar);
    ui::PictureBox* sheet = userBarSheet(bar);
    // Slot -1 ends here, which lets callers pass the hot button without testing it first.
    if (!shown || !sheet || slot < 0 || slot >= toolbarButtonSlots || state < 0 || state > 2)
        return;
    const BarButtonRect& rect = gMainWindowState.barButtonRects[size_t(bar)][size_t(slot)];
    if (rect.Width <= 0)
        return;
    const double rowHeight = gMainWindowState.barRowHeight[size_t(bar)];
    // The sheet holds one row for each state, so the source starts at state times the row height.
    // With a row of 525 twips, the pressed look is read from 1050 down, at the same X as on the
    // bar.
    shown->PaintPicture(sheet->Image(), rect.X, 0, rect.Width, rowHeight, rect.X, state * rowHeight, rect.Width,
        rowHeight);
}

void pvBarMouse(int bar, double x, double y, int16_t buttons)
{
    if (!validUserBar(bar))
        return;
    const size_t b = size_t(bar);
    gMainWindowState.barPointerOver[b] = true;
    // Recorded before the early return below, so that a later pvBarMouseUp has the newest position
    // even when nothing is repainted.
    gMainWindowState.barLastX[b] = x;
    gMainWindowState.barLastY[b] = y;
    const int16_t hit = pvHitBarButton(bar, x, y);
    // Moving within one button with the same mouse buttons changes nothing visible, so the repaint
    // and the tool tip are skipped.
    if (buttons == gMainWindowState.barLastMouseButtons[b] && hit == gMainWindowState.barHotButton[b])
        return;
    // The old button must go back to normal before its slot number is overwritten.
    pvShowButtonState(bar, gMainWindowState.barHotButton[b], 0);
    gMainWindowState.barHotButton[b] = hit;
    gMainWindowState.barLastMouseButtons[b] = buttons;
    // Any mouse button held, not just the left one, shows the pressed look.
    pvShowButtonState(bar, hit, buttons == 0 ? 1 : 2);
    const ToolbarButton* item = barItem(bar, hit);
    setBarToolTip(bar, item ? barButtonToolTip(*item) : QString());
}

void pvBarMouseUp(int bar, int16_t buttons)
{
    if (!validUserBar(bar))
        return;
    const size_t b = size_t(bar);
    pvBarMouse(bar, gMainWindowState.barLastX[b], gMainWindowState.barLastY[b], buttons);
    // pvBarMouse has just set the hot button from the stored position; -1 means that the release
    // was beside the buttons.
    if (buttons == 0 && gMainWindowState.barHotButton[b] != -1)
        pvClickBarButton(bar, gMainWindowState.barHotButton[b]);
}

void pvBarHoverReset(int bar)
{
    if (!validUserBar(bar) || !gMainWindowState.barPointerOver[size_t(bar)])
        return;
    const size_t b = size_t(bar);
    pvShowButtonState(bar, gMainWindowState.barHotButton[b], 0);
    gMainWindowState.barPointerOver[b] = false;
    // With no hot button, the next move onto a button differs from the stored state and is painted
    // again. The position -1 lies outside every row, so a release without a new move clicks
    // nothing.
    gMainWindowState.barHotButton[b] = -1;
    gMainWindowState.barLastX[b] = -1;
    gMainWindowState.barLastY[b] = -1;
    setBarToolTip(bar, QString());
}

void pvClickBarButton(int bar, int slot)
{
    const ToolbarButton* item = barItem(bar, slot);
    if (!item)
        return;
    // A button with a drop-down only opens its menu; its own action line is not run by the click.
    if (!barButtonHasDropDown(gButtonBars[size_t(bar)], slot)) {
        pvRunBarButton(bar, slot);
        return;
    }
    MainForm* form = MainForm::loaded();
    ui::PictureBox* shown = userBarPicture(bar);
    // When the user may see none of the menu's items, no menu opens.
    if (!form || !shown || !fillDropDown(*form, bar, slot))
        return;
    gMainWindowState.dropDownBar = int16_t(bar);
    // 0 can stand for no choice, because menu items start after their button and so have slot 1 or
    // higher. It is cleared first so that an old choice is not run when the menu is dismissed.
    gMainWindowState.dropDownChoice = 0;
    const BarButtonRect& rect = gMainWindowState.barButtonRects[size_t(bar)][size_t(slot)];
    // The menu opens at the button's left edge, just below the bar's row.
    form->PopupMenu(
        form->ubDropDown, shown->Left() + rect.X, shown->Top() + gMainWindowState.barRowHeight[size_t(bar)]);
    // The choice runs once the menu has closed, outside the menu's own events.
    const int16_t choice = std::exchange(gMainWindowState.dropDownChoice, int16_t(0));
    if (choice != 0)
        pvRunBarButton(gMainWindowState.dropDownBar, choice);
}

void pvRunBarButton(int bar, int slot)
{
    const ToolbarButton* item = barItem(bar, slot);
    if (!item || gProgram.progressBusy)
        return;
    // Copied: the action may change the bar's definition.
    const QString action = item->Actions;
    pvRunActionLineSimple(action, gDatabase.curRecord, MainForm::loaded());
}

void editUserButtonBar(int bar, int slot)
{
    switch (bar) {
    case 0:
        pvEditToolbar(0, int16_t(slot));
        // The edited definition is copied back into the database head, which holds its own copy.
        gDatabase.head.UserToolbar = gButtonBars[0];
        break;
    case 1:
        // The folder's bar can be edited only when the folder's parameter turns it on; otherwise
        // there is just a beep.
        if (ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_toolbar_show")) != 1) {
            ui::Beep();
            return;
        }
        pvEditToolbar(1, int16_t(slot));
        ParSet(gDatabase.curFolder.Params, QStringLiteral("root_toolbar"), glPackToolbar(gButtonBars[1]));
        // Stored before the folder shows again, which reads it back.
        neStoredOrTold(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
        frSetRoot(gDatabase.curFolder.Id, 0, false);
        break;
    case 2: {
        const int32_t queryId = gQueryWindowsState.resultQueryId[1];
        const int32_t index = qeFindSavedQuery(queryId, true);
        // Without a saved query to keep the definition in, the editor does not open.
        if (index < 0)
            return;
        pvEditToolbar(2, int16_t(slot));
        ParSet(gDatabase.head.SavedQueries[size_t(index)].Params, QStringLiteral("rep_toolbar"),
            glPackToolbar(gButtonBars[2]));
        VarStore vars;
        // The query is run again after its parameter is set, on the current record and with an
        // empty variable store.
        qeRunSavedQuery(queryId, gDatabase.curRecord, vars, false);
        break;
    }
    default:
        break;
    }
}

void resetUserButtonBarPointer()
{
    // The hot slots need -1, because 0 is a real slot. Nothing is painted here, so no window is
    // needed.
    gMainWindowState.barHotButton = {-1, -1, -1};
    gMainWindowState.barPointerOver = {};
    gMainWindowState.barLastX = {};
    gMainWindowState.barLastY = {};
    gMainWindowState.barLastMouseButtons = {};
    gMainWindowState.dropDownBar = 0;
    gMainWindowState.dropDownChoice = 0;
}

} // namespace korva
