#include "exchange/ImportIdMaps.h"

namespace korva {

IntMap gImportFormIdMap;
IntMap gImportRecIdMap;
IntMap gImportFolderIdMap;

int32_t ieMapImportedId(int32_t folderId) { return txIntMapGet(gImportFolderIdMap, folderId, false); }

} // namespace korva
