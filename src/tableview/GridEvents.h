// What record grids and relation grids do with their mouse and scroll events.
#pragma once

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

// A release of a mouse button over a record grid (x and y in twips): the left button settles a
// press over a multi-selection, the right button opens the Record menu for the selection.
void tsGridMouseUp(grid::Grid& grid, int16_t button, int16_t shift, double x, double y);
// The grid scrolled: the rows now in view get their values.
void tsGridScrolled(grid::Grid& grid);

} // namespace korva
