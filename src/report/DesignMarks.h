// The marks the report-style designer shows on elements: anchors, selection, names.
#pragma once

#include "report/ReportModel.h"

#include <cstdint>

namespace korva {

namespace ui {
class DrawTarget;
}

// Draws the design marks of element elementIndex of the area, whose box is (x, y, width, height)
// twips on the target.
void repDrawDesignMarks(ui::DrawTarget& target, ReportArea& area, int32_t elementIndex, int32_t x, int32_t y,
    int32_t width, int32_t height);

} // namespace korva
