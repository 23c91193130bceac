// What a key typed into a record grid's cell, or a click on a cell's action mark, does.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

namespace grid {
class Grid;
}

// The action of the grid's current cell: code is the typed character, 0 for a click on the
// cell's action mark in the main window, -1 for one in the record window.
void tsGridCellAction(QWidget* window, grid::Grid& grid, int32_t code);

} // namespace korva
