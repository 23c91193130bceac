#include "store/ClearCaches.h"

#include "common/IntMap.h"
#include "store/FolderAccess.h"
#include "store/FolderCache.h"
#include "store/IdMaps.h"
#include "store/RecordCache.h"

namespace korva {

void neClearCaches()
{
    neClearFolderCache();
    neClearRecordCache();
    txIntMapClear(gCacheSlotMap);
    txIntMapClear(gElementKindMap);
    txIntMapClear(gRecVisibleMap);
    txIntMapClear(gRootAccessMap);
}

} // namespace korva
