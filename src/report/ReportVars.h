// The variables and context record of the running report, which text formulas of report
// elements read.
#pragma once

#include "actions/ScriptVars.h"
#include "store/RecordData.h"

namespace korva {

// Copies of the caller's variables and context record, made when the print dialog is opened.
extern VarStore gReportVars;

} // namespace korva
