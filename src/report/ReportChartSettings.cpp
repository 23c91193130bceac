#include "report/ReportChartSettings.h"

namespace korva {

// Stand-in: a new chart element starts with empty settings until the chart control's defaults
// are read.
QString repChartDefaultSettings()
{
    return {};
}

} // namespace korva
