// Putting a list of records into a record grid as its rows, grouped and summed as its table
// style asks.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

// The grid's rows become the first count records of ids in the given order (row i shows
// ids[order[i]]; an order of one entry -1 keeps the list's order); with loadVisible the rows in
// view are filled at once.
void tsSetRecordRows(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count,
    const std::vector<int32_t>& order, bool loadVisible);
// The same in the list's own order.
void tsSetRecordRowsPlain(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count, bool loadVisible);

} // namespace korva
