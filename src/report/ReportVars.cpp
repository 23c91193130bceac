#include "report/ReportVars.h"

namespace korva {

VarStore gReportVars;

} // namespace korva
