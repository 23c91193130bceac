// The side of the formula host link that the query, report, exchange and window layers answer:
// a saved query's records, script variables, the report being printed, the ids an import gave
// and the formula-error bar.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installFormulaHostWindows();

} // namespace korva
