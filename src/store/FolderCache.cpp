/*
 * Keeps loaded folders in a list and finds them by id through a slot map. Storing a folder
 * overwrites the copy already held or appends a new one, and can report whether anything differed.
 * Slots from the map are checked against the list at each lookup, so an outdated entry does no
 * harm.
 */
#include "store/FolderCache.h"

#include "store/Database.h"
#include "store/IdMaps.h"

#include <algorithm>
#include <utility>

namespace korva {

int32_t folderCacheSlot(int32_t folderId)
{
    const int32_t slot = gDatabase.cacheSlotMap.slotOf(folderId);
    // One map serves both caches: a slot only counts when it holds this folder.
    return slot >= 0 && size_t(slot) < gDatabase.folderCache.size()
            && gDatabase.folderCache[size_t(slot)].Id == folderId
        ? slot
        : -1;
}

bool neFoldersEqual(const FolderInfo& a, const FolderInfo& b)
{
    if (a.IconKey != b.IconKey || a.Colour != b.Colour || a.Id != b.Id || a.Name != b.Name || a.Params != b.Params
        || a.Serial != b.Serial || a.RecordCount != b.RecordCount || a.SubFolderCount != b.SubFolderCount
        || a.ParentId != b.ParentId || a.TableStyleId != b.TableStyleId)
        return false;
    // The counts, not the list sizes, say how many ids matter, so leftover ids beyond them are
    // ignored. The counts of a serve for both folders, having just been found equal.
    const auto records = size_t(std::max(a.RecordCount, 0));
    const auto subFolders = size_t(std::clamp(a.SubFolderCount, 0, maxSubFolders));
    // A list shorter than its count makes the folders unequal, which also keeps the comparisons
    // below within bounds.
    if (a.RecordIds.size() < records || b.RecordIds.size() < records || a.SubFolderIds.size() < subFolders
        || b.SubFolderIds.size() < subFolders)
        return false;
    return std::equal(a.RecordIds.begin(), a.RecordIds.begin() + ptrdiff_t(records), b.RecordIds.begin())
        && std::equal(a.SubFolderIds.begin(), a.SubFolderIds.begin() + ptrdiff_t(subFolders), b.SubFolderIds.begin());
}

namespace {

// Caches the folder, copied or moved in, unless onlyIfChanged and an equal copy is cached: the
// cached copy, null when nothing changed.
template <class Folder> const FolderInfo* cacheFolder(Folder&& folder, bool onlyIfChanged)
{
    const int32_t slot = folderCacheSlot(folder.Id);
    if (slot < 0)
        return &gDatabase.folderCache[size_t(cacheReadFolder(FolderInfo(std::forward<Folder>(folder))))];
    FolderInfo& cached = gDatabase.folderCache[size_t(slot)];
    // Compared before anything is moved, so the caller's folder is still whole when null comes
    // back.
    if (onlyIfChanged && neFoldersEqual(cached, folder))
        return nullptr;
    cached = std::forward<Folder>(folder);
    // Points into the cache itself, so it must not be used after clearFolderCache.
    return &cached;
}

} // namespace

bool neCacheFolder(const FolderInfo& folder, bool onlyIfChanged) { return cacheFolder(folder, onlyIfChanged) != nullptr; }

const FolderInfo* neCacheChangedFolder(FolderInfo&& folder) { return cacheFolder(std::move(folder), true); }

// Appends without looking for an earlier copy; cacheFolder calls it only once folderCacheSlot has
// found none.
int32_t cacheReadFolder(FolderInfo&& folder)
{
    const int32_t id = folder.Id;
    gDatabase.folderCache.push_back(std::move(folder));
    const auto slot = int32_t(gDatabase.folderCache.size()) - 1;
    gDatabase.cacheSlotMap.set(id, slot);
    return slot;
}

void clearFolderCache()
{
    // The slot map keeps its entries: folderCacheSlot turns them down while the slot is out of
    // range or holds another folder.
    gDatabase.folderCache.clear();
}

} // namespace korva
