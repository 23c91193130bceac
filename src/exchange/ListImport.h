// Wholesale imports from another database of ours: all report styles, all queries, all user
// functions, the global variable names. Each asks first unless silent (Yes goes on) and replaces
// the open database's list and its counters whole with the source's, or changes nothing.
#pragma once

#include <QString>

namespace korva {

// Report styles and areas; each style is bound to the form here that its source form became or
// matched, and a style whose form has none is dropped with its areas.
void ieImportAllPrinting(const QString& sourcePath, bool& silent);
// Saved queries with all rule sets; the queries name the forms here their source forms became.
void ieImportAllQueries(const QString& sourcePath, bool& silent);
void ieImportAllUserFunctions(const QString& sourcePath, bool& silent);
// Replaces the global variable names with the source's; every global variable is then empty.
void ieImportStaticVars(const QString& sourcePath, bool& silent);

} // namespace korva
