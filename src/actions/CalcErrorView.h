// Leaving a formula calculation error: the main window shows its folder and record again.
#pragma once

namespace korva {

// Clears the pending formula error (which hides the error bar) and shows the current folder
// again with the current record.
void pvRefreshCalcErrorView();

} // namespace korva
