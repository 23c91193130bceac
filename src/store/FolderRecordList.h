// Folder facts that formulas and messages read by folder id.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// True when the id names a folder.
bool neIsFolder(int32_t folderId);

// True when the id names a folder; its record ids (in the folder's order) and their count.
[[nodiscard]] bool folderRecordIds(int32_t folderId, std::vector<int32_t>& ids, int32_t& count);

// The folder's name; "" when the id names no folder.
QString folderNameOfId(int32_t folderId);

// The 0-based place of the record in the folder's record list, 0 when absent.
int32_t qeRecordPosInFolder(int32_t recordId, int32_t folderId);

} // namespace korva
