// Laying a prepared run out in column slots and pages, and drawing one page.
#pragma once

#include <cstdint>

namespace korva {

namespace ui {
class DrawTarget;
}

// The columns of a page: "col_n" + 1, taken to the nearest whole number, at least 1. Pagination
// and page rendering both read it here.
int32_t repColumnsPerPage();

// Measures the areas and records of the prepared run on the target and lays them out in slots
// and pages of the given height (twips). The continuation positions of rich-text fields of
// records split over several slots are worked out here too, so any page can be drawn first.
void repPaginate(ui::DrawTarget& target, int32_t pageHeight);
// Draws page (from 0) of the paginated run on the target; printer is set when the target is a
// printer or a file page. Pages start at the paper's corner (a printer prints full page), so no
// unprintable offset is added. Always 0.
int32_t repRenderPage(ui::DrawTarget& target, int32_t page, bool printer, int32_t pageHeight);

} // namespace korva
