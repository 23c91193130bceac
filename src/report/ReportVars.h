// The variables of the running report, which text formulas of report elements read.
#pragma once

#include "actions/ScriptVars.h"

namespace korva {

// Empty until reports run scripts of their own.
extern VarStore gReportVars;

} // namespace korva
