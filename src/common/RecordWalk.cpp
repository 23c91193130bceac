/*
 * Hands out the records of a folder, and on request of its sub-folders, one per call, with all
 * progress kept in the caller's walker. A call with a non-zero start folder only prepares the walk
 * and returns an empty record; calls with 0 then fetch. Within a folder records come last to
 * first, and Id -1 marks the end.
 */
#include "common/RecordWalk.h"

#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"

#include <algorithm>

namespace korva {

namespace {

void enterFolder(RecordWalker& walker, int32_t folderId)
{
    walker.Records.clear();
    walker.Next = -1;
    // A folder reached twice, or through a cycle, is listed once; with Next already at -1 the
    // repeat yields no records.
    if (!walker.Entered.insert(folderId).second)
        return;
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    const auto count = size_t(std::clamp<int32_t>(folder.RecordCount, 0, int32_t(folder.RecordIds.size())));
    walker.Records.assign(folder.RecordIds.begin(), folder.RecordIds.begin() + long(count));
    walker.Next = int32_t(count) - 1;
    if (!walker.WithSubFolders)
        return;
    // Pushed last first, so the first sub-folder comes next.
    const int32_t subs = std::clamp<int32_t>(folder.SubFolderCount, 0, maxSubFolders);
    for (int32_t i = subs - 1; i >= 0; --i)
        if (folder.SubFolderIds[size_t(i)] > 3)
            walker.PendingFolders.push_back(folder.SubFolderIds[size_t(i)]);
}

} // namespace

void glWalkNextRecord(RecordData& record, RecordWalker& walker, int32_t startFolderId, bool withSubFolders)
{
    record = RecordData{};
    if (startFolderId != 0) {
        walker = RecordWalker{};
        // Must be set before enterFolder, which reads it to decide whether to queue sub-folders.
        walker.WithSubFolders = withSubFolders;
        enterFolder(walker, startFolderId);
        return;
    }
    for (;;) {
        while (walker.Next >= 0) {
            const int32_t id = walker.Records[size_t(walker.Next--)];
            // A record that fails to load is skipped and the walk goes on.
            if (neLoadQeRec(id, record, false, false))
                return;
        }
        if (walker.PendingFolders.empty()) {
            record = RecordData{};
            record.Id = -1;
            return;
        }
        const int32_t folderId = walker.PendingFolders.back();
        walker.PendingFolders.pop_back();
        enterFolder(walker, folderId);
    }
}

} // namespace korva
