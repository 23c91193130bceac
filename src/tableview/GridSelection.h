// The selection of a record grid, its keys, scrolling and the change of its current row.
#pragma once

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

// The number of selected rows.
int32_t tsCountSelectedRows(const grid::Grid& grid);
// The record id of the record row at the position; 0 for any other row or none.
int32_t tsGetRowRecordId(const grid::Grid& grid, int32_t position);
// Every record row goes back to not filled, so it is filled again when seen.
void tsMarkRowsUnloaded(grid::Grid& grid);
// The grid's current row or selection changes (or is about to, fromGridEvent): the main window
// follows it. cancel keeps the grid as it was.
void tsGridRowChange(grid::Grid& grid, bool& cancel, bool fromGridEvent, bool stayInFolder, bool keepSelection);
// A key went down over the grid.
void tsGridKeyDown(grid::Grid& grid, int16_t keyCode, int16_t shift);
// The grid is about to lose the focus; cancel keeps it.
void tsGridValidate(grid::Grid& grid, bool& cancel);
// The grid lost the focus.
void tsGridLostFocus(grid::Grid& grid);

} // namespace korva
