#include "report/ReportVars.h"

namespace korva {

VarStore gReportVars;
RecordData gRepContextRecord;

} // namespace korva
