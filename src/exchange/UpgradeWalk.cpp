#include "exchange/UpgradeWalk.h"

#include "base/Log.h"
#include "common/IntMap.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/IdMaps.h"
#include "store/ImportSource.h"
#include "store/ManyFolderReads.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace korva {

namespace {

bool isFolderElementKind(int32_t kind)
{
    return kind == folderTag || kind == folderTagWithoutParams;
}

bool readWalkedFolder(int32_t folderId, FolderInfo& folder)
{
    int32_t readable = 0;
    engine::ffReadElBegin(folderId, readable);
    if (!readable)
        return false;
    int32_t tag = 0;
    f2SetDirection(-1);
    f2Io4(tag);
    neSerializeRoot(-1, folder, tag);
    const bool whole = engine::ffReadElEnd() == engine::StreamError::None;
    folder.Id = folderId; // the element is the folder, whatever its stored id says
    if (folderId == mainFolderId)
        folder.ParentId = -1;
    folder.Unreadable = folderReadable;
    return whole;
}

// The folder of the tree where the folder cache holds it, read into the cache first, so that
// what the walk at each open reads stays read for the folders shown and queried after it. Read
// into `read` instead while an import source is open or when its element names another id. Null
// when it cannot be read whole.
const FolderInfo* treeFolder(int32_t folderId, FolderInfo& read)
{
    if (!gImportSourceOpen) {
        const FolderInfo* cached = neCachedRoot(folderId);
        if (!cached)
            return nullptr;
        if (cached->Id == folderId)
            return cached;
    }
    read = FolderInfo{};
    return readWalkedFolder(folderId, read) ? &read : nullptr;
}

void forgetRewrittenElement(int32_t id)
{
    gDatabase.cacheSlotMap.forget(id);
    txIntMapSet(gDatabase.elementKindMap, id, intMapAbsent);
    txIntMapSet(gDatabase.recVisibleMap, id, intMapAbsent);
}

} // namespace

bool ieWalkFileFolders(const std::function<bool(FolderInfo&)>& visit)
{
    int32_t n = 0;
    engine::ffProGetElN(n);
    std::vector<engine::ElementSlot> slots;
    if (n > 1)
        engine::ffProGetLayoutRange(1, n - 1, slots);
    for (size_t i = 0; i < slots.size(); ++i) {
        const engine::ElementSlot& slot = slots[i];
        if (!slot.live || slot.freed || !isFolderElementKind(slot.kind))
            continue;
        const int32_t id = int32_t(i) + 1;
        FolderInfo folder;
        if (!readWalkedFolder(id, folder)) {
            txLogEvent(QStringLiteral("Upgrade: the folder element ") + QString::number(id)
                    + QStringLiteral(" cannot be read and stays as it is"),
                QStringLiteral("error"));
            continue;
        }
        if (!visit(folder))
            return false;
    }
    return true;
}

bool ieWalkFolderTree(const std::function<bool(const FolderInfo&)>& visit)
{
    // A list of folders still to visit rather than a recursion, and a set of those seen, so that
    // neither a deep tree nor a damaged one whose lists loop can stop the walk.
    std::vector<int32_t> toVisit { gDbHead.RecycleBinId, mainFolderId };
    std::unordered_set<int32_t> seen;
    ManyFolderReads once;
    FolderInfo read;
    while (!toVisit.empty()) {
        const int32_t id = toVisit.back();
        toVisit.pop_back();
        if (id <= 0 || !seen.insert(id).second)
            continue;
        once.note(id);
        const FolderInfo* folder = treeFolder(id, read);
        if (!folder)
            continue;
        const int32_t subFolders = std::clamp(folder->SubFolderCount, 0, maxSubFolders);
        for (int32_t i = subFolders - 1; i >= 0; --i)
            toVisit.push_back(folder->SubFolderIds[size_t(i)]);
        if (!visit(*folder))
            return false;
    }
    return true;
}

bool ieReadStoredRecord(int32_t recordId, RecordData& record)
{
    int32_t readable = 0;
    engine::ffReadElBegin(recordId, readable);
    if (!readable)
        return false;
    int32_t tag = 0;
    f2SetDirection(-1);
    f2Io4(tag);
    const bool read = tag == recordTag && neSerializeRec(-1, record, recordId);
    return engine::ffReadElEnd() == engine::StreamError::None && read;
}

bool ieWriteStoredRecord(RecordData& record)
{
    engine::ffUpdateElBegin();
    engine::ffOut4(recordTag);
    (void)neSerializeRec(0, record, 0); // a written count is kept within its list: writing never stops early
    const bool written = engine::ffUpdateElEnd(record.Id);
    forgetRewrittenElement(record.Id);
    return written;
}

bool ieWriteStoredFolder(FolderInfo& folder)
{
    return neSaveRoot(folder.Id, folder, true);
}

} // namespace korva
