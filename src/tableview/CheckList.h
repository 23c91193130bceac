// A grid set up as a check list: a check box, the text, and two hidden columns (the item's key
// and its place in the caller's list).
#pragma once

namespace korva {

namespace grid {
class Grid;
}

// The check list's columns, numbered as the grid numbers them: "chec", "text", "key", "index".
inline constexpr int checkListStateColumn = 1;
inline constexpr int checkListTextColumn = 2;
inline constexpr int checkListKeyColumn = 3;
inline constexpr int checkListIndexColumn = 4;

// Empties the grid and gives it the check list's columns and look: no heading row, no lines, the
// text filling the rest of the width, selected rows in blue. Clicks and keys do not tick the
// boxes by themselves: the window wires tsCheckListKeyPress and tsCheckListMouseUp (or handlers
// of its own) to the grid.
void tsSetupCheckList(grid::Grid& grid);

} // namespace korva
