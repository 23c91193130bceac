#include "store/RecordWalk.h"

#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordReadPlan.h"
#include "store/UserRights.h"

#include "store/StoreState.h"

#include <algorithm>

namespace korva {

namespace {

// A folder the folder walk went down into: its sub-folders as they were when it was entered and
// the next of them to enter. Climbing back up takes the list from here, with no second load of
// the folder.
struct WalkLevel {
    std::vector<int32_t> SubFolderIds;
    size_t Next = 0;
};

// The folder walk's own state beside gWalkFolder: the levels from the start folder down to the
// folder handed out last.
struct FolderWalkState {
    std::vector<WalkLevel> Levels;
    std::unordered_set<int32_t> Entered;
};

FolderWalkState& folderWalk()
{
    static FolderWalkState state;
    return state;
}

// The sub-folder at the index when the walk may enter it: ids 1..3 are never sub-folders, and
// a folder already entered (a damaged tree lists it twice or in a loop) is passed over.
bool enterable(const FolderInfo& folder, int16_t index, const std::unordered_set<int32_t>& entered)
{
    const int32_t id = folder.SubFolderIds[size_t(index)];
    return id > mainFolderId && !entered.count(id);
}

// The walk hands out the folder's records from the last to the first: they are read ahead in
// that order.
void planFolderReads(FolderWalker& walker)
{
    const FolderInfo& folder = walker.Folder;
    const auto count = std::ptrdiff_t(std::min(size_t(std::max(folder.RecordCount, 0)), folder.RecordIds.size()));
    std::vector<int32_t> ids(folder.RecordIds.begin(), folder.RecordIds.begin() + count);
    std::reverse(ids.begin(), ids.end());
    walker.ReadPlan = planRecordReads(std::move(ids));
}

// Steps into sub-folder `index` of the folder, remembering the way back.
void enterSubFolder(FolderInfo& folder, int16_t index, std::vector<std::pair<int32_t, int16_t>>& path,
    std::unordered_set<int32_t>& entered)
{
    const int32_t id = folder.SubFolderIds[size_t(index)];
    path.emplace_back(folder.Id, index);
    entered.insert(id);
    neLoadRoot(id, folder, false);
}

// Steps back to the folder above; the next sub-folder to enter there follows the one left.
void leaveSubFolder(FolderInfo& folder, int16_t& childIndex, std::vector<std::pair<int32_t, int16_t>>& path)
{
    const auto [parentId, index] = path.back();
    path.pop_back();
    neLoadRoot(parentId, folder, false);
    childIndex = int16_t(index + 1);
}

// Moves the walker to the next folder with records to hand out, or ends the walk.
void findNextFolderWithRecords(FolderWalker& walker)
{
    if (!walker.WithSubfolders) {
        walker.CurRecIndex = -3;
        return;
    }
    walker.ChildIndex = 0;
    for (;;) {
        FolderInfo& folder = walker.Folder;
        if (walker.ChildIndex < folder.SubFolderCount) {
            if (!enterable(folder, walker.ChildIndex, walker.Entered)) {
                ++walker.ChildIndex;
                continue;
            }
            enterSubFolder(folder, walker.ChildIndex, walker.Path, walker.Entered);
            walker.ChildIndex = 0;
            if (neRootVisible(folder) && folder.RecordCount > 0) {
                walker.CurRecIndex = folder.RecordCount - 1;
                planFolderReads(walker);
                return;
            }
        } else if (walker.Path.empty()) {
            walker.CurRecIndex = -3;
            return;
        } else {
            leaveSubFolder(folder, walker.ChildIndex, walker.Path);
        }
    }
}

// The user's level in the folder the walk is in, for a record of that folder; -1 (look it up)
// for a record that names another folder.
int16_t walkFolderLevel(FolderWalker& walker, int32_t recordFolderId)
{
    if (recordFolderId != walker.Folder.Id)
        return -1;
    if (walker.LevelFolderID != recordFolderId) {
        walker.LevelFolderID = recordFolderId;
        walker.FolderLevel = qeRootAccess(walker.Folder, -1, 0);
    }
    return walker.FolderLevel;
}

// Notes the folder just entered as the walk's deepest level.
void pushWalkLevel(FolderWalkState& walk, const FolderInfo& folder)
{
    const auto count = std::ptrdiff_t(std::clamp(folder.SubFolderCount, 0, maxSubFolders));
    walk.Levels.push_back({{folder.SubFolderIds.begin(), folder.SubFolderIds.begin() + count}, 0});
}

} // namespace

void glWalkNextRecord(RecordData& record, FolderWalker& walker, int32_t startFolderId, bool withSubfolders)
{
    record = RecordData{};
    if (startFolderId != 0) {
        walker = FolderWalker{};
        walker.WithSubfolders = withSubfolders;
        walker.StartFolderID = startFolderId;
        walker.Entered.insert(startFolderId);
        neLoadRoot(startFolderId, walker.Folder, false);
        walker.CurRecIndex = walker.Folder.RecordCount - 1;
        planFolderReads(walker);
        record.Id = 0;
        return;
    }
    for (;;) {
        if (walker.CurRecIndex == -1)
            findNextFolderWithRecords(walker);
        if (walker.CurRecIndex < 0) {
            endRecordReads(walker.ReadPlan);
            walker.CurRecIndex = -3;
            record.Id = -1;
            return;
        }
        const int32_t id = walker.Folder.RecordIds[size_t(walker.CurRecIndex--)];
        // A record that cannot be read whole (missing or damaged) is passed over like one the
        // user may not read. The folder's level is found once, not again for every record.
        if (neRecordVisible(id) && neLoadQeRec(id, record, false, false)
            && qeRecordAccess(record, false, -1, walkFolderLevel(walker, record.FolderId)) >= 1)
            return;
        record = RecordData{};
    }
}

void glWalkNextFolder(int32_t startFolderId)
{
    FolderWalkState& walk = folderWalk();
    FolderInfo& folder = gStoreState.walkFolder;
    if (startFolderId != 0) {
        walk = FolderWalkState{};
        walk.Entered.insert(startFolderId);
        neLoadRoot(startFolderId, folder, false);
        pushWalkLevel(walk, folder);
        return;
    }
    while (!walk.Levels.empty()) {
        WalkLevel& level = walk.Levels.back();
        if (level.Next == level.SubFolderIds.size()) {
            walk.Levels.pop_back();
            continue;
        }
        const int32_t id = level.SubFolderIds[level.Next++];
        if (id <= mainFolderId || !walk.Entered.insert(id).second)
            continue;
        neLoadRoot(id, folder, false);
        pushWalkLevel(walk, folder);
        if (neRootVisible(folder))
            return;
    }
    // Over: the last folder's lists are let go; only the end mark is kept.
    folder = FolderInfo{};
    folder.Id = -1;
}

} // namespace korva
