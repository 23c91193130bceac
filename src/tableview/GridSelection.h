// The selection of a record grid, its keys, scrolling and the change of its current row.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

// The record id of the current row; 0 when the grid has no record rows or the row is a group row.
int32_t tsGetCurrentRecordId(const grid::Grid& grid);
// The record ids of the selected record rows in row order; with accessibleOnly only those the
// user may read (read-only included).
void tsGetSelectedRecordIds(const grid::Grid& grid, std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly);
// The record ids of every record row below the header in row order; with readableOnly only those
// the user may read.
void tsGetListedRecordIds(const grid::Grid& grid, int32_t& count, std::vector<int32_t>& ids, bool readableOnly);
// 1 moves the current row one up, 2 one down; any other direction does nothing.
void tsGridStepRow(grid::Grid& grid, int16_t direction);
// The number of selected rows, group rows included.
int32_t tsCountSelectedRows(const grid::Grid& grid);
// The record id of the record row at the position; 0 for any other row or none.
int32_t tsGetRowRecordId(const grid::Grid& grid, int32_t position);
// Every record row goes back to not loaded, and the rows in view are loaded again.
void tsMarkRowsUnloaded(grid::Grid& grid);
// The grid's current row or selection changes (or is about to, fromGridEvent): the main window
// follows it. cancel keeps the grid as it was.
void tsGridRowChange(grid::Grid& grid, bool& cancel, bool fromGridEvent, bool stayInFolder, bool keepSelection);
// A key (virtual-key code) went up over the grid: Delete and Insert on the main grid, and the
// navigation keys on every record grid.
void tsGridKeyDown(grid::Grid& grid, int16_t keyCode, int16_t shift);
// The focus is leaving the grid: a pending in-cell edit is committed; cancel when it is refused.
void tsGridValidate(grid::Grid& grid, bool& cancel);
// The grid lost the focus: the in-cell edit pending in it is committed.
void tsGridLostFocus(grid::Grid& grid);

} // namespace korva
