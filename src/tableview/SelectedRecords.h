// The record grid that record commands act on, and the records selected in it.
#pragma once

#include <QPointer>

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

// The grid gActiveGrid starts as, and goes back to when the program starts afresh.
void setHomeRecordGrid(grid::Grid* grid);
void resetActiveGrid();

// The record ids of the rows selected in gActiveGrid, in row order; with accessibleOnly only
// those the user may read. None without an active grid.
void tsGetSelectedRecordIds(std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly);

} // namespace korva
