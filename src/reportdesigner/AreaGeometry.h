// Geometry of the report-style designer's canvas, free of widgets: hit tests, the rubber band,
// snapping, the box around a multi-selection, resizing by handles, and the alignment links that
// make elements follow the right or bottom edge of another. Lengths are twips.
#pragma once

#include "store/ReportModel.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct DesignRect {
    double left = 0, top = 0, width = 0, height = 0;
};

// The element as drawn on the canvas: its stored box moved up by the view offset.
DesignRect designDrawnRect(const ReportElement& element, double viewDy);

// The index of the element under the canvas point; the last one in the list is drawn on top and
// wins. An element narrower (lower) than 100 twips is hit 50 twips either side of its left (top)
// edge. -1 when none is hit.
int16_t designHitTest(const ReportArea& area, double x, double y, double viewDy);

// The elements, in list order, whose drawn rectangle touches the band (edges included).
std::vector<ReportElement> designElementsInBand(
    const ReportArea& area, const DesignRect& band, double viewDy);

// The nearest multiple of the step, halves away from zero; unchanged for step 0 or value 0.
double designSnap(double value, double step);

// The box around the first count listed elements, in area twips.
DesignRect designBoundingBox(const std::vector<ReportElement>& list, int count);

// The changes of left, top, width and height when handle (0 top centre, then clockwise to 7 top
// left) is dragged by (dx, dy): no size goes below zero, and an auto-sized side ("varx", "vary"
// "1") does not move.
DesignRect designHandleChange(int16_t handle, double dx, double dy, const ReportElement& element);

// Gives element index a new left and width (horizontal) or top and height (vertical), rounded
// to whole twips, halves to even. First every element linked to it by "alignx" ("aligny")
// moves by the travel of its right (bottom) edge, and the elements linked to those follow in
// turn. Returns -1 when something changed, 0 when the new values round to the stored ones.
// A chain that leads back to an element already moving stops there, so links a file holds in a
// cycle cannot make the moves endless.
int16_t designSetEdges(ReportArea& area, int16_t index, double position, double size, bool horizontal);

// Whether the links of key ("alignx" or "aligny") lead from element index back to itself.
// A link naming no element of the area ends the walk.
bool designLinksCycle(const ReportArea& area, int16_t index, const QString& key);

// The element Ctrl with Left (step -1) or Right (step 1) selects after selected: the list wraps
// around, and from no selection Left gives the last. -1 in an area without elements.
int16_t designNeighbour(int16_t selected, int step, int count);

} // namespace korva
