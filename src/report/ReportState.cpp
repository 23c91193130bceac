#include "report/ReportState.h"

namespace korva {

ReportState gReportState;

} // namespace korva
