// The three user-button bars of the main window: their definitions at run time, the layout of
// their buttons and the drawing of each button's three looks (normal, hot, pressed).
#pragma once

#include "store/DbHead.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace korva {

namespace ui {
class PictureBox;
}

inline constexpr int userButtonBarCount = 3;

// The bars' definitions: 0 the database's user toolbar, 1 the current folder's toolbar, 2 the
// toolbar of the saved query whose results are shown (its Shown flag is set while it is).
extern std::array<ToolbarDef, userButtonBarCount> gButtonBars;

// Where an item stands on its bar, in twips. Width includes one pixel of spacing on the right
// and is 0 for an item that is not on the bar (hidden from the user, a drop-down item, not laid
// out).
struct BarButtonRect {
    int32_t X = 0;
    int32_t Width = 0;
    int16_t DropDown = 0; // Boolean
};
using BarButtonRects = std::array<BarButtonRect, toolbarButtonSlots>;

bool validUserBar(int bar);

// The action list of a button of one of the bars; "" when there is none.
QString userButtonActions(int bar, int button);

// Whether the logged-in user may see the item.
bool barItemVisible(const ToolbarButton& item);
// A button opens a drop-down menu when the item right after it, within the bar's count, is a
// drop-down item (whether or not the user may see that item).
bool barButtonHasDropDown(const ToolbarDef& def, int slot);
// Drop-down items, and separators that stand inside a drop-down menu, are never on the bar.
bool barItemInDropDown(const ToolbarDef& def, int slot);

// The layout of a bar's items, apart from drawing them.
struct BarLayout {
    BarButtonRects rects;
    std::vector<int32_t> separators; // left edge of each separator's line pair, twips
    bool anyButton = false;           // a button is on the bar
};
// The width of a button (spacing included) in twips, given whether it opens a drop-down.
using BarButtonMeasure = std::function<int32_t(const ToolbarButton& item, bool dropDown)>;
// Places the items from the bar's left edge: the button in slot 0 one pixel in, each further
// button right after the one before, separators adding 7 pixels between them. Items the user
// may not see take no room. A button reaching beyond barRowLimit ends the row.
BarLayout layoutBarItems(const ToolbarDef& def, const std::function<bool(const ToolbarButton&)>& visible,
    const BarButtonMeasure& measure);

// No bar is wider than this (twips, beyond any screen's width): a definition with very long
// captions cannot make the bar's sheet grow without end.
inline constexpr int32_t barRowLimit = 70000;

// Lays out bar 0, 1 or 2 from its definition, draws the three looks of every button into the
// bar's sheet and shows the bar with every button normal. Called whenever a bar's definition,
// the bar font or the character set changes. Other numbers do nothing.
void pvLayoutButtonBar(int bar);
// Draws one item into row 0, 1 or 2 of the bar's sheet at its laid-out X; sets its Width.
void pvDrawBarButton(int bar, int row, int item);
// The frame of a hot (state 1) or pressed (state 2) button; state 0 draws nothing.
void pvDrawButtonFrame(ui::PictureBox& picture, int32_t face, double x, double y, double width, double height,
    int16_t state);
// The face colour of the main window's strips: the system button face shifted by 5.
int32_t pvGetFaceColor();

// The height (twips) the bar shows at: one row once laid out with a button on it, else 0. The
// pane layout places the bars with it.
int32_t userButtonBarHeight(int bar);

// Forgets the bars' definitions, layouts and states (the program starts afresh).
void resetUserButtonBars();

} // namespace korva
