// Record rows of a grid window other than the main one (the picker's record list): filling the
// rows with record ids, loading a row's record as it comes into view, the current and the
// selected records. A grid keeps the id of each row's record in its column keyed "id" (tsSet)
// and shows the record's title in a column keyed "title" when it has one. Rows of the grid
// named as the picker's filter grid (records/PickerState.h) are tested against its rule filter.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

// The grid's rows become the first count records of the list, in its order; with loadVisible
// the rows in view are loaded at once.
void tsSetRecordRowsPlain(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count, bool loadVisible);
// Appends a row for the record; answers its row number.
int tsAddRecordRow(grid::Grid& grid, int32_t recordId);
// Loads the row's record and fills its cells. A record the user may not read, or one that
// fails the grid's rule filter, hides its row. A row of another kind is left alone.
void tsLoadGridRow(grid::Grid& grid, int row);
// Loads every row now in view that was not loaded yet (nothing while the grid is hidden).
void tsLoadVisibleRows(grid::Grid& grid);
// The record id of the current row; 0 when there is none or it is hidden.
int32_t tsGetCurrentRecordId(const grid::Grid& grid);
// The record ids of the selected rows in row order; with accessibleOnly only those the user
// may read.
void tsGetSelectedRecordIds(const grid::Grid& grid, std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly);

} // namespace korva
