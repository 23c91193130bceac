// Dragging the selected rows of the main record grid to another place in the folder.
#pragma once

#include <QtGlobal>

#include <cstdint>

class QMimeData;

namespace korva {

namespace grid {
class Grid;
}

// The grid starts dragging its selected rows; data receives what the drag carries.
void tsGridStartDrag(grid::Grid& grid, QMimeData& data);
// A drag is over the grid at y (the grid's own coordinates, twips): the drop place is noted and
// marked. The grid accepted it when gDropGridNumber is its handle afterwards.
void tsGridDragOver(grid::Grid& grid, const QMimeData& data, double y);
// A drop on the grid: its selected records move to the noted place in the folder's list.
void tsGridDrop(grid::Grid& grid, const QMimeData& data);
// Hides the drop marker.
void hideDropMarker();

} // namespace korva
