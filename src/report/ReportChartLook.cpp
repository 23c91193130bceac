#include "report/ReportChartLook.h"

namespace korva {

// Stand-in: answers as cancelled, the settings unchanged, until the chart control's settings
// dialog is built.
bool repEditChartLook(QString&)
{
    return false;
}

} // namespace korva
