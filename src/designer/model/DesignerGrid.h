// The designer's grid and geometry: drawing the grid, snapping to it, storing the controls'
// places into the form, moving and drawing the multi-selection.
#pragma once

namespace korva {

// Dots the canvas when the grid is on and ticks the Grid menu item.
void edDrawGrid();
void edSnapToGridX(double& value);
void edSnapToGridY(double& value);
double edGridSnappedX(double value);
double edGridSnappedY(double value);
// Writes the canvas size and the places of the shown sheet's controls into the current form.
void edStoreCanvasGeometry();
// Moves every member of the multi-selection and its frame by (dx, dy) twips.
void edMoveSelectionBy(double dx, double dy);
void edDrawMultiSelection();
// Turns the grid on or off.
void edToggleGrid();

} // namespace korva
