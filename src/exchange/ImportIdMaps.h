// The id maps of an import from another database: its form, record and folder ids to the ids
// they became in the open database.
#pragma once

#include "common/IntMap.h"

#include <cstdint>

namespace korva {

extern IntMap gImportFormIdMap;
extern IntMap gImportRecIdMap;

// The folder id to use here for a folder id of the source: the folder the import made of it;
// else the folder here whose path equals the source folder's path; else the id unchanged (it
// may name a folder here, such as the main folder).
int32_t ieMapImportedId(int32_t folderId);

} // namespace korva
