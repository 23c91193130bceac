#include "exchange/RecordImport.h"

namespace korva {

// Stand-in: no record is imported.
void ieImportRecords(const QString&, const QString&) {}

} // namespace korva
