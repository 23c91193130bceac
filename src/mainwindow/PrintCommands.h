// The commands that print records, run saved queries and open the saved-query editor.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "print": P1 how ("nop" at once, "prb" without the dialog's first panel), P2 the record set
// ("" prints what the current folder shows), P3 the report style.
QString actPrint(ActionContext& c);
// "summary": shows the record set P1 drawn with the report style P2 in the report window; P3
// "rep" the whole report, "prn" its first page, anything else its summary.
QString actSummary(ActionContext& c);
// "report": runs the saved query P1 ("" lets the user choose one); answers how many it found.
QString actReport(ActionContext& c);
// "reporte": opens the saved-query editor.
QString actReporte(ActionContext& c);

// Enters the print and report commands into the action language's command table (at start-up).
void installPrintCommands();

} // namespace korva
