#include "tableview/DragReorder.h"

namespace korva {

// Stand-in: rows cannot be reordered by dragging yet; a drag carries nothing of its own and a
// drop on the grid changes nothing.
void tsGridStartDrag(grid::Grid&, QMimeData&) { }
void tsGridDragOver(grid::Grid&, const QMimeData&, double) { }
void tsGridDrop(grid::Grid&, const QMimeData&) { }

} // namespace korva
