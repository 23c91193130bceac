// The record rows of the main window's record grid, by row: the place among the grid's rows in
// display order, 0 for the first below the header. The grid itself holds the record ids; with
// no main window there are no rows.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

// The main window's record grid; null without a main window.
grid::Grid* mainRecordGrid();
// The number of rows, group rows included.
int32_t mainGridRowCount();
// The record id at the row; 0 when there is no such row or it is a group row.
int32_t tsRecordIdAtRow(int32_t row);
// The row showing the record; -1 when none does.
int32_t rowShowingRecord(int32_t recordId);
// The record ids of the rows in display order.
std::vector<int32_t> mainGridRecordIds();
// Removes the record's row; true when it had one.
bool tsRemoveRecordRow(int32_t recordId);
// The grid's rows become the first count records of the list, in its order; with loadVisible
// the rows in view are filled at once.
void tsSetRecordRowsPlain(const std::vector<int32_t>& ids, int32_t count, bool loadVisible);

} // namespace korva
