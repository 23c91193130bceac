#include "store/ClearCaches.h"

#include "common/IntMap.h"
#include "base/MainWindowLink.h"
#include "store/CalendarHeader.h"
#include "store/FolderAccess.h"
#include "store/FolderCache.h"
#include "store/IdMaps.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/RecordViewLink.h"
#include "store/ScriptLink.h"
#include "store/Database.h"

namespace korva {

namespace {
constexpr size_t emptyPoolSlots = 11;
} // namespace

void neClearCaches()
{
    gCalendarHeaderText.clear();
    gStaticVarsLoaded = 0;
    scriptLink().clearVars(gDatabase.globalVars);
    clearFolderCache();
    clearRecordCache();
    txIntMapClear(gCacheSlotMap);
    txIntMapClear(gElementKindMap);
    txIntMapClear(gRecVisibleMap);
    txIntMapClear(gRootAccessMap);
    gOpenRecs.assign(emptyPoolSlots, OpenRecSlot{});
    gOpenRecCount = 0;
    recordViewLink().forgetShownForm();
    mainWindowLink().cachesCleared();
}

} // namespace korva
