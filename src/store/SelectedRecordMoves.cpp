#include "store/SelectedRecordMoves.h"

#include "folderview/FolderNodeSelect.h"
#include "dialogs/FolderPicker.h"
#include "store/CurrentUser.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderLimits.h"
#include "store/FolderRecordList.h"
#include "store/RecordMoves.h"
#include "tableview/SelectedRecords.h"

#include <vector>

namespace korva {

bool qeMoveSelectedRecords(int32_t targetId)
{
    if (!neIsFolder(targetId) || targetId == mainFolderId) {
        bool acceptAny = false;
        targetId = suPickFolder(gDatabase.curFolder.Id, QString(), acceptAny, false, false, QString());
    }
    if (targetId == gDatabase.curFolder.Id)
        return false;
    std::vector<int32_t> ids;
    int32_t count = 0;
    tsGetSelectedRecordIds(ids, count, true);
    FolderInfo target;
    neLoadRoot(targetId, target, false);
    if (!qeCanAddRecords(target, count, false, true))
        return false;
    const bool moved = qeMoveRecords(ids.data(), count, targetId, gCurUser, gDatabase.curFolder.Id);
    frSelectFolderNode();
    return moved;
}

} // namespace korva
