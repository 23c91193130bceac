#include "exchange/ListImport.h"

namespace korva {

// Stand-in: no report style is imported.
void ieImportAllPrinting(const QString&, bool&) {}

// Stand-in: no query is imported.
void ieImportAllQueries(const QString&, bool&) {}

// Stand-in: no user function is imported.
void ieImportAllUserFunctions(const QString&, bool&) {}

// Stand-in: the variable names are kept.
void ieImportStaticVars(const QString&, bool&) {}

} // namespace korva
