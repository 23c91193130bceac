#include "store/ClearCaches.h"

#include "actions/ScriptVars.h"
#include "common/IntMap.h"
#include "forms/MainRecord.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "base/MainWindowLink.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderCache.h"
#include "store/IdMaps.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/StoreState.h"

namespace korva {

namespace {
constexpr size_t emptyPoolSlots = 11;
} // namespace

void neClearCaches()
{
    gStoreState.calendarHeaderText.clear();
    gDatabase.staticVarsLoaded = 0;
    pvClearVarStore(gDatabase.globalVars);
    clearFolderCache();
    clearRecordCache();
    txIntMapClear(gDatabase.cacheSlotMap);
    txIntMapClear(gDatabase.elementKindMap);
    txIntMapClear(gDatabase.recVisibleMap);
    txIntMapClear(gDatabase.rootAccessMap);
    gDatabase.openRecs.assign(emptyPoolSlots, OpenRecSlot{});
    gDatabase.openRecCount = 0;
    forgetMainRecordHold();
    gMainFormBuiltId = 0;
    mainWindowLink().cachesCleared();
}

} // namespace korva
