// The import of folders from another database of ours: a folder tree or one folder's properties.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FolderInfo;

// Queues the folder's icons for copying (while the source is open).
void ieQueueFolderIcons(const FolderInfo& folder);
void ieImportFolderProps(const QString& sourcePath);
// Ids of -1 let the user choose; a chosen id is written back.
void ieImportFolderTree(const QString& sourcePath, int32_t& sourceFolderId, int32_t& targetParentId);

} // namespace korva
