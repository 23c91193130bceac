// Dragging the selected rows of the main record grid to another place in the folder.
#pragma once

class QMimeData;

namespace korva {

namespace grid {
class Grid;
}

// The grid starts dragging its selected rows; data is what the drag carries.
void tsGridStartDrag(grid::Grid& grid, QMimeData& data);
// A drag is over the grid at y (the grid's own coordinates, twips): the drop place is marked.
void tsGridDragOver(grid::Grid& grid, const QMimeData& data, double y);
// A drop on the grid: dragged rows of the grid move to the marked place.
void tsGridDrop(grid::Grid& grid, const QMimeData& data);

} // namespace korva
