// Drawing and measuring one element of a report area by its kind and content.
#pragma once

#include "report/ReportRunState.h"

namespace korva {

namespace ui {
class DrawTarget;
}

// Draws element elementIndex of the area in the box (x, y, width, height) twips on the target
// with its value text, or with measure only measures it; returns the size it takes, (0, 0) when
// nothing of the element lies in the record band of the page being drawn. A caller that draws
// and wants no width (widthWanted false) has its text drawn as repDrawTextBlock draws for such a
// caller: the width answered counts only the lines that were measured.
RepExtent repRenderElement(ui::DrawTarget& target, ReportArea& area, int32_t elementIndex, int32_t x,
    int32_t y, int32_t width, int32_t height, const QString& valueText, bool design, bool measure,
    bool widthWanted = true);

// One element being drawn, as the element renderer hands it to the handlers of value elements
// and relational tables.
struct RepElementDraw {
    ui::DrawTarget& target;
    ReportArea& area;
    int32_t index = 0;
    int32_t x = 0, y = 0, width = 0, height = 0; // twips
    QString value;        // the value text without its colour tag
    bool design = false;
    bool measure = false; // raised when only the size is wanted
    double inset = 0;     // border width times the line factor: the inset of the text (twips)
    int32_t textColor = 0;
    int16_t contentClass = 0;

    ReportElement& element() const { return area.Elements[size_t(index)]; }
};

// The pen width in the target's pixels of a line given in screen pixels: as wide on a page as on
// the screen, at least 1 and at most widest.
int16_t repPenWidth(const ui::DrawTarget& target, double screenPixels, int16_t widest);

// Screen twips per pixel for lengths given in pixels, or the measuring factor while reports
// measure with the printer's metrics.
double repLineFactor();

} // namespace korva
