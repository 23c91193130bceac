// What the main window's record grids do with their mouse and scroll events.
#pragma once

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

// A press of a mouse button over a record grid (x and y in twips): a left press on a row that is
// not selected yet shows its record in the main window.
void tsGridMouseDown(grid::Grid& grid, int16_t button, int16_t shift, double x, double y);
// A release of a mouse button over a record grid (x and y in twips): the left button settles a
// press over a multi-selection of the main grid, the right button opens the pop-up menu that
// fits what lies under the pointer.
void tsGridMouseUp(grid::Grid& grid, int16_t button, int16_t shift, double x, double y);
// The grid scrolled: the rows now in view get their values.
void tsGridScrolled(grid::Grid& grid);

} // namespace korva
