// Leaving a formula calculation error: the main window shows its folder and record again.
#pragma once

namespace korva {

// While the formula-error bar shows: clears the pending formula error (which hides the bar)
// and shows the current folder again with the current record.
void pvRefreshCalcErrorView();

} // namespace korva
