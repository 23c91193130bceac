// Deleting records for good.
#pragma once

#include <cstdint>
#include <vector>

class QWidget;

namespace korva {

struct FolderInfo;
struct RecordData;

// Deletes the first count records of the id list from the folder for good: their elements
// are deleted, their ids leave the folder's list and the folder is stored.
void pvDeleteRecords(RecordData& current, QWidget* window, FolderInfo& folder, int32_t count,
    const std::vector<int32_t>& ids, bool flag1, bool flag2, bool flag3);

} // namespace korva
