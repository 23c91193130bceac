// The import of records from another database of ours.
#pragma once

#include <QString>

namespace korva {

// Runs the whole record import from the source, from the switch to the summary message.
void ieImportRecords(const QString& sourcePath, const QString& mode);

} // namespace korva
