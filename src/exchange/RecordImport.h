// The import of one folder's records from another database of ours, with their stored files.
#pragma once

#include <QString>

namespace korva {

// Runs the whole record import from the source, from the switch to the summary message. Modes:
// "root" copies the source folder as a new folder under a folder chosen here and its records
// into it, "recs" copies the records into a folder chosen here, "sync" replaces the values of
// the records of a folder chosen here that have the source records' ids. Every record written
// is entered in gImportRecIdMap, a folder made in gImportFolderIdMap. The import is kept whole
// or not at all: a refusal, a failed write or a cancel leaves the open database as it was.
void ieImportRecords(const QString& sourcePath, const QString& mode);

} // namespace korva
