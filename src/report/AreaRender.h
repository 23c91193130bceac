// Drawing and measuring one report area: its elements in order, anchored positions, group bands.
#pragma once

#include "report/ReportRunState.h"

namespace korva {

namespace ui {
class DrawTarget;
}

// Draws the area with its origin at (x, y) twips on the target, or with measureOnly only
// measures it. values are the value texts of the area's value elements for the record;
// groupMark selects the group bands of a record area. Returns the width and height used.
RepExtent repRenderArea(ui::DrawTarget& target, ReportArea& area, int32_t x, int32_t y, const QStringList& values,
    bool design, bool measureOnly, int32_t groupMark);

} // namespace korva
