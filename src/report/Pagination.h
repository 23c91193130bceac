// Laying a prepared run out in column slots and pages, and drawing one page.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class DrawTarget;
}

// The most columns of a page. The designer offers four; a stored "col_n" beyond this is damaged
// and would otherwise lay out and draw millions of columns.
constexpr int32_t repMaxColumns = 100;

// The columns of a page of a style with these options: "col_n" + 1, taken to the nearest whole
// number, 1 to repMaxColumns. Pagination, page rendering and the designer all read it here.
int32_t repStyleColumns(const QString& styleOptions);
// The columns of a page of the prepared run's style.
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
