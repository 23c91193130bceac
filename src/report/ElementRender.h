// Drawing and measuring one element of a report area by its kind and content.
#pragma once

#include "report/ReportRunState.h"

namespace korva {

namespace ui {
class DrawTarget;
}

// Draws element elementIndex of the area in the box (x, y, width, height) twips on the target
// with its value text, or with measure only measures it; returns the size it takes.
RepExtent repRenderElement(ui::DrawTarget& target, ReportArea& area, int32_t elementIndex, int32_t x, int32_t y,
    int32_t width, int32_t height, const QString& valueText, bool design, bool measure);

} // namespace korva
