/*
 * Changes a folder's record list in memory; none of the functions stores the folder. Removal takes
 * two calls on an unchanged list: qeMarkFolderRecords turns ids into flags by position, then
 * qeRemoveFolderRecords drops the flagged positions. RecordCount, not the vector's size, tells how
 * many entries are in use.
 */
#include "store/FolderRecordEdits.h"

#include "common/IntMap.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

#include <algorithm>

namespace korva {

bool qeMarkFolderRecords(const FolderInfo& folder, const int32_t* ids, int32_t n, std::vector<int16_t>& flags,
    bool& currentRecord)
{
    const int32_t count = std::clamp(folder.RecordCount, 0, int32_t(folder.RecordIds.size()));
    flags.assign(size_t(count) + 1, 0);
    currentRecord = false;
    IntMap wanted;
    for (int32_t i = 0; i < n; ++i) {
        txIntMapSet(wanted, ids[i], 1);
        currentRecord = currentRecord || ids[i] == gDatabase.curRecord.Id;
    }
    int32_t flagged = 0;
    for (int32_t i = 0; i < count && flagged < n; ++i) {
        if (txIntMapGet(wanted, folder.RecordIds[size_t(i)], false) == 1) {
            flags[size_t(i)] = 1;
            ++flagged;
        }
    }
    // List 7, 5, 9 with ids 9 and 7 gives flags 1, 0, 1, 0 and true; an id that is absent, or
    // given twice but listed once, gives false.
    return flagged == n;
}

bool qeAppendFolderRecords(FolderInfo& folder, const int32_t* ids, int32_t n)
{
    const int32_t count = std::max(folder.RecordCount, 0);
    // This may move the storage, so ids must not point into this folder's own list.
    folder.RecordIds.resize(size_t(count) + size_t(std::max(n, 0)) + size_t(folderRecordSpare), 0);
    std::copy(ids, ids + std::max(n, 0), folder.RecordIds.begin() + count);
    folder.RecordCount = count + std::max(n, 0);
    return true;
}

bool qeRemoveFolderRecords(FolderInfo& folder, const std::vector<int16_t>& flags)
{
    const int32_t count = std::clamp(folder.RecordCount, 0, int32_t(folder.RecordIds.size()));
    int32_t kept = 0;
    // kept never runs ahead of i, so no entry is overwritten before it has been looked at.
    for (int32_t i = 0; i < count; ++i)
        if (size_t(i) >= flags.size() || flags[size_t(i)] == 0)
            folder.RecordIds[size_t(kept++)] = folder.RecordIds[size_t(i)];
    folder.RecordCount = kept;
    return true;
}

} // namespace korva
