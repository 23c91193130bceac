// Walking the records of a folder and, optionally, of all its sub-folders.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace korva {

struct RecordData;

struct RecordWalker {
    std::vector<int32_t> PendingFolders; // sub-folders still to walk, the next last
    std::vector<int32_t> Records;        // record ids of the folder being walked
    int32_t Next = -1;                   // index of the next record, walked from the last
    bool WithSubFolders = false;
    std::unordered_set<int32_t> Entered; // a damaged tree may list a folder twice: walked once
};

// A start folder id other than 0 begins a walk there and gives an empty record; each later call
// with 0 gives the next record: a folder's records from the last to the first (records that
// cannot be opened are skipped), then, with sub-folders, those of its sub-folders depth first.
// A record id of -1 ends the walk.
void glWalkNextRecord(RecordData& record, RecordWalker& walker, int32_t startFolderId, bool withSubFolders);

} // namespace korva
