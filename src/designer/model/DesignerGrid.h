// The designer's grid and geometry: drawing the grid, snapping to it, storing the controls'
// places into the form, moving and drawing the multi-selection.
#pragma once

#include <cstdint>
#include <vector>

class QString;

namespace korva {
struct ElementDef;
}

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
// Lines up the members of the multi-selection by the rule the tag names ("ax1" left edges, "ax2"
// right edges, "ax3" the box's width, "axc" centred across; "ay1", "ay2", "ay3", "ayc" the same
// vertically) against the bounding box as it is, then places the controls and redraws the frame.
// Another tag changes nothing.
void edAlignSelection(const QString& tag);
// The drawn figure of graphic element control `controlIndex` (SomeGrR) takes the place and size
// of the shape above it that takes the mouse (SomeGr).
void edMatchDrawnShape(int16_t controlIndex);
// The elements of the current form on the shown sheet whose stored box touches or overlaps the
// band (canvas twips), in element order.
std::vector<ElementDef> edElementsInBand(double left, double top, double width, double height);
// Turns the grid on or off.
void edToggleGrid();

} // namespace korva
