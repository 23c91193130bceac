// Access levels of folders for a user: 0 none, 1 read, 2 change, 3 full. A folder takes its
// owners' and its own group levels, or its parent's level, up to the main folder, which gives
// the level of the user's group.
#pragma once

#include "common/IntMap.h"

#include <QString>

#include <cstdint>

namespace korva {

struct FolderInfo;

inline constexpr int16_t accessNone = 0;
inline constexpr int16_t accessRead = 1;
inline constexpr int16_t accessChange = 2;
inline constexpr int16_t accessFull = 3;

// Folder id -> the level computed last (for whichever user); read to learn whether a level
// changed, emptied with the caches.

// The level of the user (index in gUsers, -1 the logged-in user) on the folder. Below the
// required level (1..3) the logged-in user is told why. A parent chain that loops or does not
// reach the main folder gives 0.
int16_t qeRootAccess(const FolderInfo& folder, int32_t userIndex, int16_t required);
// Tells the logged-in user (index in gUsers, -1 the logged-in user; nobody else is told) that
// the required level (1..3) on the folder of that name is missing.
void qeTellFolderRefused(const QString& folderName, int32_t userIndex, int16_t required);
// Loads the folder and gives the user's level on it.
int16_t qeFolderAccess(int32_t folderId, int32_t userIndex, int16_t required);

// Recomputes the folder's level for the logged-in user after its access settings changed and,
// when it changed, the levels of the folders below it. A folder never computed is left alone.
void qeRefreshRootAccess(int32_t folderId);

} // namespace korva
