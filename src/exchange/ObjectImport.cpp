#include "exchange/ObjectImport.h"

namespace korva {

// Stand-in: no text output is imported.
bool ieImportTextOutput(const QString&) { return false; }

// Stand-in: no query is imported.
bool ieImportQuery(const QString&) { return false; }

// Stand-in: no parser is imported.
bool ieImportParser(const QString&, int32_t&) { return false; }

// Stand-in: no timer is imported.
bool ieImportTimer(const QString&, int32_t&) { return false; }

// Stand-in: no user function is imported.
bool ieImportUserFunction(const QString&, int32_t&) { return false; }

// Stand-in: no preset is imported.
bool ieImportImExPreset(const QString&, bool) { return false; }

} // namespace korva
