// The folder view panel of the main window when the current folder shows no records: which of
// its views (web page, calendar, chart) is up, the message of a records folder without records,
// and the locked panel of a folder the user may not read.
#pragma once

namespace korva {

// Redraws the panel and sets its children's visibility for the current folder; the date picker
// follows the calendar even while the panel is hidden.
void frDrawRootsPic();

} // namespace korva
