// The summaries of one group level of a table style, or of a saved query's totals, as the
// wizard's group-summaries page edits them.
#pragma once

#include <QString>

namespace korva {

// The parameter string the group-summaries page edits in place: the opener puts its table
// style or saved query here, opens the page with the group level ("77" for a query's totals)
// and takes the string back only when the page was finished.
extern QString gWizGroupCalcPar;

// Rows of summaries the page edits per group (the readers look at one more).
inline constexpr int summaryPageRows = 6;
// Group numbers from this one on have no header placement (a query's totals).
inline constexpr int summaryPageHeaderGroups = 5;

// Back to program start (tests).
void resetGroupSummaryPage();

} // namespace korva
