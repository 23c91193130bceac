// The id maps of an import from another database: its form, record and folder ids to the ids
// they became in the open database.
#pragma once

#include "common/IntMap.h"

#include <cstdint>

namespace korva {

extern IntMap gImportFormIdMap;
extern IntMap gImportRecIdMap;
extern IntMap gImportFolderIdMap;

// The open database's id of an imported folder id; -1 when the import did not bring it.
int32_t ieMapImportedId(int32_t folderId);

} // namespace korva
