// Opening the options of a report style (its name, flags, sorting, grouping, layout, printer and
// margins) in the settings dialog, for the report-style designer.
#pragma once

#include <cstdint>

namespace korva {

// Edits the options of the report style (index into gReportStyles) in the settings dialog's
// first instance, opened on the tab (1-based); the style changes only when the dialog is
// confirmed (true). A style made the default of its record type stops being the default on
// the other styles of that record type. The dialog is unloaded afterwards.
bool suShowReportStyleOptions(int32_t styleIndex, int16_t tabNumber);

} // namespace korva
