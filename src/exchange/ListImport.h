// Wholesale imports from another database of ours: all report styles, all queries, all user
// functions, the global variable names.
#pragma once

#include <QString>

namespace korva {

void ieImportAllPrinting(const QString& sourcePath, bool& silent);
void ieImportAllQueries(const QString& sourcePath, bool& silent);
void ieImportAllUserFunctions(const QString& sourcePath, bool& silent);
// Replaces the global variable names with the source's.
void ieImportStaticVars(const QString& sourcePath, bool& silent);

} // namespace korva
