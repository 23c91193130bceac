// A report area laid out from a form: one element per field, where the form shows it.
#pragma once

#include <cstdint>

namespace korva {

struct ReportArea;

// Lays the form out as the area: its record type and height, and one element per field of the
// form within its design width, from element index 0. Sheet filter -2 stacks the sheets one below
// the other, -1 takes every sheet in place, 0 or above only that sheet; the last two move the
// fields down 300 twips.
void repAreaFromForm(int32_t formIndex, ReportArea& area, int32_t sheetFilter);

} // namespace korva
