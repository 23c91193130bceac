// Bringing a client's memory in line after its server performed a database action.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FolderInfo;

// Applies one DONE broadcast.
void netApplyDone(const QString& payload);
// Applies a change ("newrec", "recsmovefrom", "recsmoveto", "root_changed") to the folder in
// memory: the shown folder or its cached copy.
void netApplyFolderChange(int32_t folderId, const QString& kind, const QString& data);
// The change itself on one folder.
void netChangeFolder(FolderInfo& folder, const QString& kind, const QString& data);
// Brings the main grid in line after records were added to or removed from the folder.
void netShowFolderRecords(FolderInfo& folder, int32_t addedCount);

} // namespace korva
