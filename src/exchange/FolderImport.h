// The import of folders from another database of ours: a folder tree, or one folder's look and
// settings, with the icons they use. The user and group ids in the copied settings are
// translated by name (exchange/ImportAccounts.h); a run is kept whole or not at all.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FolderInfo;

// Queues the folder's icon and the icons of its own toolbar for copying (while the source is
// open).
void ieQueueFolderIcons(const FolderInfo& folder);
// Gives a folder chosen here the name, icon, colour, table style and settings of a folder chosen
// in the source; its place, sub-folders and records stay. Only a user with full rights on the
// folder here may, since its settings hold its access rules and scripts.
void ieImportFolderProps(const QString& sourcePath);
// Copies the source folder and every folder below it that the source's user may see, as empty
// folders with the source's settings, under the target parent here, and maps each source folder
// id to its copy in gImportFolderIdMap. Ids of -1 let the user choose; a chosen id is written
// back. A folder the store refuses to make ends the import, and nothing of it is kept. A source
// tree that nests deeper than folderTreeImportDepth levels is refused whole (text 6762).
inline constexpr int32_t folderTreeImportDepth = 256;
void ieImportFolderTree(const QString& sourcePath, int32_t& sourceFolderId, int32_t& targetParentId);

} // namespace korva
