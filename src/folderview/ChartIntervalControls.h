// The date-interval controls over a chart folder's chart.
#pragma once

namespace korva {

// Shows or hides the interval list, its three labels, the two date boxes and the apply button.
void frShowChartIntervalControls(bool visible);

} // namespace korva
