// Access levels of folders for a user: 0 none, 1 read, 2 change, 3 full.
#pragma once

#include <cstdint>

namespace korva {

struct FolderInfo;

// The level of the user (index in the users, -1 the logged-in user) on the folder.
int16_t qeRootAccess(const FolderInfo& folder, int32_t userIndex, int16_t required);
// Loads the folder and gives the user's level on it.
int16_t qeFolderAccess(int32_t folderId, int32_t userIndex, int16_t required);

} // namespace korva
