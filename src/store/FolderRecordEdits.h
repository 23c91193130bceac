// Taking records out of a folder's record list and adding them at its end, as moving records
// does.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

struct FolderInfo;

// Flags (one per position of the folder's list, plus one) the positions that hold one of the
// n ids; currentRecord tells whether the main window's current record is among the ids. True
// when n positions were flagged.
bool qeMarkFolderRecords(const FolderInfo& folder, const int32_t* ids, int32_t n, std::vector<int16_t>& flags,
    bool& currentRecord);
// Appends the n ids in their order.
bool qeAppendFolderRecords(FolderInfo& folder, const int32_t* ids, int32_t n);
// Removes the flagged positions, keeping the order of the others.
bool qeRemoveFolderRecords(FolderInfo& folder, const std::vector<int16_t>& flags);

} // namespace korva
