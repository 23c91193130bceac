// The settings a new chart element of a report starts with.
#pragma once

#include <QString>

namespace korva {

// The chart control's default settings text (the older parameter form).
QString repChartDefaultSettings();

} // namespace korva
