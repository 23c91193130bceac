// The user-button bars under the pointer: hot and pressed looks, tool tips, clicks, drop-down
// menus and the right click that edits a bar's definition.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

namespace ui {
class PictureBox;
}

struct ToolbarButton;

// The visible bar and the hidden three-row sheet of bar 0..2 of the main window; nullptr when
// there is no main window or no such bar.
ui::PictureBox* userBarPicture(int bar);
ui::PictureBox* userBarSheet(int bar);

// The first slot whose rectangle holds the point strictly inside its columns and within the
// row; -1 when none does.
int16_t pvHitBarButton(int bar, double x, double y);
// Shows a button normal (0), hot (1) or pressed (2) by copying its rectangle from the sheet;
// the copy is lost at the bar's next repaint. Slot -1 does nothing.
void pvShowButtonState(int bar, int slot, int16_t state);
// Hot tracking: the pointer is at (x, y) with these mouse buttons held.
void pvBarMouse(int bar, double x, double y, int16_t buttons);
// Ends a press: tracks the last position again with the buttons now held and clicks the hot
// button once none is held.
void pvBarMouseUp(int bar, int16_t buttons);
// The pointer has left the bar: the hot button shows normal and the tool tip goes.
void pvBarHoverReset(int bar);
// A click: a button with a drop-down opens its menu, any other runs its action line.
void pvClickBarButton(int bar, int slot);
// Runs the item's action line on the current record; nothing for a negative slot or while
// the progress display runs.
void pvRunBarButton(int bar, int slot);
// The right click on a bar: its definition goes to the toolbar editor and back to where it is
// kept (bar 0 the database's user toolbar, 1 the folder, 2 the saved query).
void editUserButtonBar(int bar, int slot);

// The item's tool tip followed by its shortcut in brackets, when it has one.
QString barButtonToolTip(const ToolbarButton& item);

void resetUserButtonBarPointer();

} // namespace korva
