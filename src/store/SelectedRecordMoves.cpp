/*
 * Moves the grid's selected records in a fixed order: settle the target folder, collect the ids,
 * check that the target can take that many, then move them.
 */
#include "store/SelectedRecordMoves.h"

#include "base/CurrentUser.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderLimits.h"
#include "store/FolderRecordList.h"
#include "store/RecordMoves.h"
#include "store/RecordViewLink.h"

#include <vector>

namespace korva {

bool qeMoveSelectedRecords(int32_t targetId)
{
    if (!neIsFolder(targetId) || targetId == mainFolderId)
        targetId = recordViewLink().pickFolder(gDatabase.curFolder.Id);
    // Tested after the picker, so choosing the shown folder there ends the call too.
    if (targetId == gDatabase.curFolder.Id)
        return false;
    std::vector<int32_t> ids;
    int32_t count = 0;
    recordViewLink().selectedRecordIds(ids, count, true);
    FolderInfo target;
    neLoadRoot(targetId, target, false);
    if (!qeCanAddRecords(target, count, false, true))
        return false;
    // The rows of a query result lie in folders of their own: each record moves from where it is.
    const int32_t sourceId = recordViewLink().selectionInShownFolder() ? gDatabase.curFolder.Id : -1;
    const bool moved = qeMoveRecords(ids.data(), count, targetId, gCurUser, sourceId);
    // Only with source -1 is the result list told where its records now lie.
    if (moved && sourceId == -1)
        recordViewLink().resultRecordsMoved(ids, targetId);
    // Also runs when the move itself failed; the two early returns skip it.
    recordViewLink().selectFolderNode();
    return moved;
}

} // namespace korva
