#include "designer/model/DesignerGrid.h"

namespace korva {

// Stand-in: no grid is drawn.
void edDrawGrid() {}

// Stand-in: values are not snapped.
void edSnapToGridX(double&) {}

// Stand-in: values are not snapped.
void edSnapToGridY(double&) {}

// Stand-in: values are not snapped.
double edGridSnappedX(double value) { return value; }

// Stand-in: values are not snapped.
double edGridSnappedY(double value) { return value; }

// Stand-in: nothing is stored.
void edStoreCanvasGeometry() {}

// Stand-in: nothing moves.
void edMoveSelectionBy(double, double) {}

// Stand-in: the frame is not drawn.
void edDrawMultiSelection() {}

// Stand-in: the grid stays as it is.
void edToggleGrid() {}

} // namespace korva
