// The chart view of a chart folder.
#pragma once

namespace korva {

struct VarStore;

// Sets up the chart of the shown folder (its parameter string is the chart definition) in the
// main window's chart panel.
void frShowChartFolder(VarStore& vars);

} // namespace korva
