/*
 * Answers questions about a folder from its id alone. The id is tested by neIsFolder and the
 * folder then loaded through neLoadRoot, except that a record's place in the shown folder is
 * normally looked up directly in gDatabase.curFolder.
 */
#include "store/FolderRecordList.h"

#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/FolderCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/ImportSource.h"

#include <algorithm>

namespace korva {

bool neIsFolder(int32_t folderId)
{
    if (folderId <= 0)
        return false;
    if (folderId == gDatabase.curFolder.Id || folderCacheSlot(folderId) >= 0)
        return true;
    // Only an id that is neither the shown folder nor cached costs an engine call; both folder
    // tags count as a folder.
    int32_t kind = 0;
    engine::ffProGetElType(folderId, kind);
    return kind == folderTag || kind == folderTagWithoutParams;
}

bool folderRecordIds(int32_t folderId, std::vector<int32_t>& ids, int32_t& count)
{
    ids.clear();
    count = 0;
    if (!neIsFolder(folderId))
        return false;
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    count = std::clamp<int32_t>(folder.RecordCount, 0, int32_t(folder.RecordIds.size()));
    // The list moves over whole, with whatever slots lie behind the entries in use, so callers
    // must stop at count and not at ids.size().
    ids = std::move(folder.RecordIds);
    return true;
}

QString folderNameOfId(int32_t folderId)
{
    if (!neIsFolder(folderId))
        return {};
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    return folder.Name;
}

namespace {

// The first place and an absent record both give 0, so 0 alone does not prove that the record is
// in the folder.
int32_t placeIn(const std::vector<int32_t>& ids, int32_t count, int32_t recordId)
{
    const auto end = ids.begin() + count;
    const auto at = std::find(ids.begin(), end, recordId);
    return at == end ? 0 : int32_t(at - ids.begin());
}

} // namespace

int32_t qeRecordPosInFolder(int32_t recordId, int32_t folderId)
{
    // The shown folder, which every record shown asks about, is searched where it is: a copy of
    // its list (a million ids) for each record cost more than the search.
    if (folderId > 0 && folderId == gDatabase.curFolder.Id && !gImportSourceOpen) {
        const FolderInfo& shown = gDatabase.curFolder;
        return placeIn(shown.RecordIds, std::clamp<int32_t>(shown.RecordCount, 0, int32_t(shown.RecordIds.size())), recordId);
    }
    std::vector<int32_t> ids;
    int32_t count = 0;
    return folderRecordIds(folderId, ids, count) ? placeIn(ids, count, recordId) : 0;
}

} // namespace korva
