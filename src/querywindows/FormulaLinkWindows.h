// The side of the formula link that the query, report and window layers answer: a saved
// query's records, the report being printed, the selected records and the formula-error bar.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installFormulaLinkWindows();

} // namespace korva
