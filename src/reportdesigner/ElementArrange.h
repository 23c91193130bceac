// Arranging the elements of the area shown in the report designer: the drawing order, the
// alignment of a multi-selection to its frame, and the copies a paste puts into the area.
#pragma once

#include "store/ReportModel.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// Elements are drawn in list order, so the end of the list is in front. Each element with one
// of the ids, taken in the order given, moves to the end (front) or to the start (back) of the
// elements in use; ids no element has are passed over.
void bringElementsToFront(ReportArea& area, const std::vector<int32_t>& ids);
void sendElementsToBack(ReportArea& area, const std::vector<int32_t>& ids);

// The multi-selection marker on the canvas, in twips (its top less the view offset).
struct SelectionFrame {
    double left = 0, top = 0, width = 0, height = 0;
};

// Aligns every element in use whose flag is not 0 to the frame by the alignment button's tag:
// "ax1" left edges, "ax2" right edges, "axc" centres, "ax3" left edges and the frame's width;
// "ay1", "ay2", "ayc", "ay3" the same vertically. px and py are twips per pixel (the marker
// stands one pixel outside the selection and is three pixels larger); viewDy is the view offset.
// Values are rounded to whole twips, halves to even. An unknown tag moves nothing.
void alignFlaggedElements(ReportArea& area, const int16_t* flags, int flagCount, const SelectionFrame& frame,
    const QString& tag, double px, double py, double viewDy);

// What a paste put into the area: the new elements' indexes, and how many copies were left out.
struct PasteOutcome {
    std::vector<int32_t> pasted;
    int16_t skipped = 0;
};

// Appends copies of the clipboard's elements to the area, each with a new id and moved right
// and down by the offset. Left out: formulas copied from another record type, charts copied
// from another record type or pasted into the record area (slot 0), and copies that would take
// the area past its element limit. An alignment link of a copy follows the copy of its target
// when that was pasted too, and is cleared otherwise, so no copy anchors to an unrelated element.
PasteOutcome pasteElementCopies(ReportArea& area, const std::vector<ReportElement>& clip, int32_t clipFormId,
    int16_t slot, double offset);

} // namespace korva
