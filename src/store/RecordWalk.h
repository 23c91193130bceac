// Walking the folder tree of the open database one step per call: the records of a folder and,
// optionally, of every folder below it; and the folders below a start folder.
#pragma once

#include "store/FolderInfo.h"

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace korva {

struct RecordData;

// The state of one record walk, owned by the caller; several walks may run at once.
struct FolderWalker {
    FolderInfo Folder;           // the folder the walk is in
    int32_t CurRecIndex = -3;    // next record to hand out, counting down; -1 folder done, -3 walk over
    int16_t ChildIndex = 0;      // next sub-folder of Folder to enter
    int32_t StartFolderID = 0;
    bool WithSubfolders = false;
    // The folders above Folder up to the start folder, each with the index of the sub-folder
    // the walk went down into. Going up follows this path rather than the stored parent ids, and
    // a folder is entered at most once, so a damaged tree (a folder listed twice, parent chains
    // that loop) cannot make a walk endless.
    std::vector<std::pair<int32_t, int16_t>> Path;
    std::unordered_set<int32_t> Entered;
    // The user's level in Folder, found once for its records: the folder id it was found for and
    // the level.
    int32_t LevelFolderID = 0;
    int16_t FolderLevel = -1;
    int32_t ReadPlan = 0; // the read-ahead plan of Folder's records (store/RecordReadPlan.h)
};

// With a start folder id other than 0 the walk begins there and the record is empty (Id 0).
// Each later call with 0 gives the next record the logged-in user may read: a folder's records
// from the last to the first, the start folder first, then (withSubfolders) the folders below
// it depth first in the order of each sub-folder list. Folders hidden from the user give no
// records, but their sub-folders are walked. A record Id of -1 ends the walk, and every call
// after the end answers it again.
void glWalkNextRecord(RecordData& record, FolderWalker& walker, int32_t startFolderId, bool withSubfolders);

// With a start folder id other than 0 the walk begins there (gWalkFolder holds the start
// folder, which later calls do not hand out). Each later call with 0 leaves the next folder
// below the start folder in gWalkFolder, in depth-first pre-order, each sub-folder list in its
// stored order; folders hidden from the user are left out but their sub-folders are visited.
void glWalkNextFolder(int32_t startFolderId);

} // namespace korva
