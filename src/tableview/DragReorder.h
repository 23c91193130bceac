// Dragging the selected rows of the main record grid to another place in the folder.
#pragma once


#include <QtGlobal>

#include <cstdint>

class QMimeData;

namespace korva {

namespace grid {
class Grid;
}

// The row position under the pointer when the drag started.
extern int32_t gDragSourceRow;
// Where the last drag over a record grid would insert: a place in the current folder's record
// list (0 = in front of the first record).
extern int32_t gDropPosition;
// The handle of the grid that accepted the last drag over it; 0 when that drag was refused.
extern qint64 gDropGridNumber;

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
