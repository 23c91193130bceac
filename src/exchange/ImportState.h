// The state of an import from another database of ours: what outlives each switch to the source
// file and back (the source's folder paths, the marks of what existed before) and the switch's
// own flag (store/ImportSource.h). The id maps are in exchange/ImportIdMaps.h, the login cache
// in store/CurrentUser.h.
#pragma once

#include "store/ImportSource.h"

#include <QString>

#include <cstdint>

namespace korva {

// Whether a database was open when the current switch began.
extern bool gImportHadDb;

// Source folder id (decimal text) -> that folder's path in the source (each name below the main
// folder followed by "\"). Built at the session's first switch.
extern QString gImportSourceFolderPaths;
// Folder path here -> folder id here (decimal text). Built when the relations are restored.
extern QString gImportHereFolderIds;

// The counts at the start of the session: objects at or after these indexes came from the import.
extern int32_t gImportFirstQuery;
extern int32_t gImportFirstReportArea;
extern int32_t gImportFirstForm;
extern int32_t gImportFirstParser;
extern int32_t gImportFirstTimer;
extern int32_t gImportFirstUserFunc;
extern int32_t gImportFirstRuleSet;
// The first outside-database preset the import added.
extern int32_t gImportFirstPreset;
// Set when an import replaced the user toolbar, so that the relation restore visits it.
extern bool gImportToolbarDone;

// Starts an import session from the source file: empties the folder path maps and the id maps and
// the id fixing's formula buffer, and sets the marks to the current counts. The login given to the
// source when it was chosen is kept for the session.
void ieImportSessionBegin();

} // namespace korva
