// The record rows of a result grid: which record each data row shows, filling the rows in an
// order, finding, selecting, removing and stepping through them.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

// Puts the records into the grid as rows in the given order (row i shows ids[order[i]]).
void tsSetRecordRows(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count,
    const std::vector<int32_t>& order, bool loadVisible);

// The record ids of the data rows in row order; with readableOnly only those whose record the
// user may read (access level above 0).
void tsGetListedRecordIds(const grid::Grid& grid, int32_t& count, std::vector<int32_t>& ids, bool readableOnly);

// Removes the row of the record; true when one was removed.
bool tsRemoveRecordRow(grid::Grid& grid, int32_t recordId);

// Makes the record's row the current, selected row when the grid has it.
void tsSelectRecordRow(grid::Grid& grid, int32_t recordId);

// 1 moves the current row one up, 2 one down; any other direction does nothing.
void tsGridStepRow(grid::Grid& grid, int16_t direction);

} // namespace korva
