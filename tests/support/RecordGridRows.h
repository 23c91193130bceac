// Record grids filled in a test, standing in for what the main window's grids would show.
#pragma once

#include <cstdint>
#include <vector>

namespace korva::grid {
class Grid;
}

namespace korva::testing {

// Replaces the grid's rows with one record row per id, in order (the id in the hidden record-id
// column), and selects the rows of the ids in `selected`. On a grid styled for record rows the
// rows count as filled, so no record is read for them.
void showRecordRows(grid::Grid& grid, const std::vector<int32_t>& ids, const std::vector<int32_t>& selected = {});
// A grid of the test's own becomes the active grid, showing the ids in that order, all selected:
// the selection that record commands act on.
void selectRecords(const std::vector<int32_t>& ids);

} // namespace korva::testing
