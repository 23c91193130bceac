// The on-screen report window of the action "summary".
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct VarStore;

// Shows the records of the record set drawn with the report style in the report window, modally:
// kind text "rep..." the whole report, "prn..." its first page, anything else its summary. The
// report's texts see a copy of the variables. An unknown style is told and shows no window.
void pvShowSummaryWindow(int32_t styleId, const QString& kindText, const QString& recordSet, const VarStore& vars);

} // namespace korva
