#include "store/SelectedRecordMoves.h"

#include "base/CurrentUser.h"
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
        targetId = recordViewLink().pickFolder(gCurFolder.Id);
    if (targetId == gCurFolder.Id)
        return false;
    std::vector<int32_t> ids;
    int32_t count = 0;
    recordViewLink().selectedRecordIds(ids, count, true);
    FolderInfo target;
    neLoadRoot(targetId, target, false);
    if (!qeCanAddRecords(target, count, false, true))
        return false;
    const bool moved = qeMoveRecords(ids.data(), count, targetId, gCurUser, gCurFolder.Id);
    recordViewLink().selectFolderNode();
    return moved;
}

} // namespace korva
