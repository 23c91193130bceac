// How many more records and sub-folders a folder may take.
#pragma once

#include <cstdint>

namespace korva {

struct FolderInfo;

// True when the folder may take count more records: the disk-space check (unless done
// already) passes, it is not the main folder (refused with a message even when quiet), it is
// shown as records (not as a page, query, calendar or chart) and it stays within 2,000,000.
[[nodiscard]] bool qeCanAddRecords(const FolderInfo& folder, int32_t count, bool quiet, bool diskCheckDone);

// True when the folder may take count more sub-folders (512 at most), after the disk-space
// check unless it was done already.
[[nodiscard]] bool qeCanAddSubFolders(const FolderInfo& folder, int16_t count, bool diskCheckDone);

} // namespace korva
