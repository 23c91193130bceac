// The Reports menu's service for the shown query result: printing its records.
#pragma once

namespace korva {

struct VarStore;

// Opens the print dialog for the records of the shown result, with the main window's current
// record as context.
void qePrintQueryResult(const VarStore& vars);

// The menu item that prints the shown result is enabled only while the result grid has rows.
void qeUpdateResultMenu();

} // namespace korva
