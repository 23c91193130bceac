#include "report/ReportVars.h"

namespace korva {

VarStore gReportVars;
RecordData gReportContextRecord;

} // namespace korva
