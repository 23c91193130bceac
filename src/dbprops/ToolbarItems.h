// Editing the items of a user toolbar: adding, removing and moving items within the bar's
// limits, what an item of each kind shows, and the capture of hot keys.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ToolbarButton;
struct ToolbarDef;

// The editor never lets a bar hold more items than this, nor fewer than one.
inline constexpr int16_t toolbarItemLimit = 128;

// The kind an item is shown and edited as: 0 button, 1 sub-menu item, 2 separator. A stored
// kind outside those counts as a button.
int16_t toolbarItemKind(const ToolbarButton& item);
// The item is a button and the item right after it is a sub-menu item: it opens a menu.
bool toolbarItemOpensMenu(const ToolbarDef& bar, int index);

// Puts the item right after the item at `after` (-1 puts it first). False, with the bar
// unchanged, when the bar already holds toolbarItemLimit items.
bool insertToolbarItem(ToolbarDef& bar, int after, const ToolbarButton& item);
// Removes the item; the items after it move one place down. False, with the bar unchanged,
// when it is the bar's only item or the index is not an item.
bool removeToolbarItem(ToolbarDef& bar, int index);
// Swaps the item with its neighbour before (step -1) or after (step 1). False when there is
// none.
bool moveToolbarItem(ToolbarDef& bar, int index, int step);

// The hot-key code of a key pressed in the hot-key box (virtual-key code and shift mask of the
// window layer): the key's code plus 256 with Shift and 2048 with Ctrl. 0 for Backspace and
// Escape, which clear the hot key; -1 for a key without a name, which changes nothing.
int32_t capturedHotKey(int16_t keyCode, int16_t shift);
// The index of the first item of the bar, other than `skip`, that has the hot key; -1 when
// none has.
int toolbarHotKeyUser(const ToolbarDef& bar, int32_t hotKey, int skip);

// The blank-separated group ids of an item's "groups" and its "only_for_groups" switch.
QString toolbarItemGroups(const ToolbarButton& item);
bool toolbarItemOnlyForGroups(const ToolbarButton& item);

} // namespace korva
