// Giving a folder another parent or another place among its siblings.
#pragma once

#include <cstdint>

namespace korva {

struct FolderInfo;

// Moves the folder into the target folder for the acting user (index in gUsers), and with a
// position other than -1 places it before the sibling that stood at that position (0 first).
// The user needs level 2 on both (gDatabase.accessRefused marks a refusal by level); a folder
// cannot go into itself or below itself. True when done; a client asks the server and answers false.
[[nodiscard]] bool qeMoveFolder(int32_t folderId, int32_t targetId, int16_t position, int32_t userIndex);

// Takes the folder out of its parent's sub-folder list and stores the parent. False when the
// engine refused to store it.
[[nodiscard]] bool qeRemoveFromParent(int32_t folderId);

// Swap the folder with its previous or next sibling in the parent's list; the first cannot
// move up nor the last down.
void qeSubFolderUp(FolderInfo& parent, const FolderInfo& folder);
void qeSubFolderDown(FolderInfo& parent, const FolderInfo& folder);

} // namespace korva
