// Laying a prepared run out in column slots and pages, and drawing one page.
#pragma once

#include <cstdint>

namespace korva {

namespace ui {
class DrawTarget;
}

// Measures the areas and records of the prepared run on the target and lays them out in slots
// and pages of the given height (twips).
void repPaginate(ui::DrawTarget& target, int32_t pageHeight);
// Draws page (from 0) of the paginated run on the target; printer is set when the target is a
// printer or a file page. Always 0.
int32_t repRenderPage(ui::DrawTarget& target, int32_t page, bool printer, int32_t pageHeight);

} // namespace korva
