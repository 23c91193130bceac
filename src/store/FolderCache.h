// The folder cache: a copy of every folder read or stored since the database was opened.
#pragma once

#include "store/FolderInfo.h"

#include <cstdint>
#include <vector>

namespace korva {

// Entries are never removed while the database is open; a slot is an index into it, and a cached
// folder stays at its place while more folders are cached.

// Caches the folder; true when the caller must write its element. With onlyIfChanged an equal
// cached copy answers false and nothing changes.
[[nodiscard]] bool neCacheFolder(const FolderInfo& folder, bool onlyIfChanged);
// Caches the folder unless an equal copy is cached, moving its lists in rather than copying
// them: the cached copy, whose element the caller must write; null when it was equal (folder
// is then left as it was).
const FolderInfo* neCacheChangedFolder(FolderInfo&& folder);
// Caches a folder that is not cached yet; answers its slot.
int32_t cacheReadFolder(FolderInfo&& folder);
// The folder's slot in the cache, -1 when it is not cached.
int32_t folderCacheSlot(int32_t folderId);
// Same stored properties, sub-folders and records.
bool neFoldersEqual(const FolderInfo& a, const FolderInfo& b);

void clearFolderCache();

} // namespace korva
