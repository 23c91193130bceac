/*
 * Returns the state held in memory for a database to empty, so that nothing of one database is
 * found under the same ids in the next.
 */
#include "store/ClearCaches.h"

#include "base/MainWindowLink.h"
#include "common/IntMap.h"
#include "store/Database.h"
#include "store/EngineStream.h"
#include "store/FieldDependencies.h"
#include "store/FolderAccess.h"
#include "store/FolderCache.h"
#include "store/IdMaps.h"
#include "store/MenuIcons.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/RecordViewLink.h"
#include "store/ScriptLink.h"
#include "store/StoreState.h"

namespace korva {

namespace {
constexpr size_t emptyPoolSlots = 11;
} // namespace

void neClearCaches()
{
    gStoreState.calendarHeaderText.clear();
    gDatabase.staticVarsLoaded = 0;
    scriptLink().clearVars(gDatabase.globalVars);
    clearFolderCache();
    clearRecordCache();
    f2DropFileCopies();
    // Goes together with the caches: a slot number left here would point at an entry that no
    // longer holds the element.
    gDatabase.cacheSlotMap.clear();
    txIntMapClear(gDatabase.elementKindMap);
    txIntMapClear(gDatabase.recVisibleMap);
    txIntMapClear(gDatabase.rootAccessMap);
    // Pooled records are discarded without being saved, so changes to keep must be stored before
    // this call.
    gDatabase.openRecs.assign(emptyPoolSlots, OpenRecSlot{});
    gDatabase.openRecCount = 0;
    resetMenuIconCache();
    clearFieldDependencies();
    recordViewLink().forgetShownForm();
    mainWindowLink().cachesCleared();
}

} // namespace korva
