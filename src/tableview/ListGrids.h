// Grids that dialogs set up as lists: the access grid, plain lists and the keys and clicks of
// check lists and the rows of icon lists.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

// Empties the grid and sets it up as the access grid (a group per row, "read" and "write").
void tsSetupAccessGrid(grid::Grid& grid);
// Empties the grid and sets it up as a plain list, rows rowFactor times as high as a plain row.
void tsSetupPlainList(grid::Grid& grid, double rowFactor);
// Enter or Space toggles the check of the current row (true); other keys change nothing.
bool tsCheckListKeyPress(grid::Grid& grid, int16_t keyCode);
// A click in the check column toggles the check of the current row.
void tsCheckListMouseUp(grid::Grid& grid);
// The first row whose key is the key; 0 when none.
int tsFindIconListRow(const grid::Grid& grid, const QString& key);
// Applies "ghosted", "text" or "select" with the value to the row with the key.
void tsUpdateIconListRow(grid::Grid& grid, const QString& key, const QString& operation, const QString& value);

} // namespace korva
