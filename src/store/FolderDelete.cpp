#include "store/FolderDelete.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/BatchCommit.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordViewLink.h"
#include "store/ScriptLink.h"
#include "store/ShareLink.h"
#include "store/UserRights.h"
#include "store/WriteFailure.h"

#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

// A blocked id meaning that the user was told why the deletion stopped.
constexpr int32_t toldAlready = -1;

// The deletion itself. blockedId names the folder that stopped it (0 for none, toldAlready when
// the refusal was told). above holds the
// folders whose deletion is under way: a folder of a damaged file whose sub-folder list names one
// of them again stops the deletion.
bool deleteFolder(int32_t folderId, int32_t& blockedId, std::vector<int32_t>& above)
{
    // The main folder holds the whole tree: it is never deleted itself.
    if (folderId <= mainFolderId)
        return false;
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    if (qeRootAccess(folder, -1, accessFull) < accessFull) {
        recordViewLink().selectFolderNode();
        blockedId = folderId;
        return false;
    }
    above.push_back(folderId);
    const auto leave = qScopeGuard([&above] { above.pop_back(); });
    while (folder.SubFolderCount > 0) {
        const int32_t sub = folder.SubFolderIds[0];
        if (std::find(above.begin(), above.end(), sub) != above.end()) {
            blockedId = folderId;
            return false;
        }
        // A sub-folder that stays (refused, or the recycle bin keeping itself) would be met
        // again at the head of the list: the deletion stops there instead.
        if (!deleteFolder(sub, blockedId, above)) {
            if (blockedId == 0)
                blockedId = sub;
            return false;
        }
        neLoadRoot(folderId, folder, false);
        if (folder.SubFolderCount > 0 && folder.SubFolderIds[0] == sub) {
            blockedId = sub;
            return false;
        }
    }
    const int32_t records = std::min<int32_t>(folder.RecordCount, int32_t(folder.RecordIds.size()));
    for (int32_t i = 0; i < records; ++i) {
        if (qeRecordAccessById(folder.RecordIds[size_t(i)], true, -1) < accessFull) {
            suMsgBox(txGetText(3980, 1), MsgBoxExclamation);
            blockedId = folderId;
            return false;
        }
    }
    if (records > 0
        && !scriptLink().deleteRecords(gDatabase.curRecord, mainWindowLink().window(), folder, records,
            folder.RecordIds, false, false, false)) {
        blockedId = folderId;
        return false;
    }
    if (folderId == gDatabase.head.RecycleBinId)
        return false;
    {
        // Out of its parent's list and gone from the file together, or neither.
        engine::Batch batch;
        const bool written = qeRemoveFromParent(folderId) && f2DeleteEl(folderId);
        if (!finishStoreBatch(batch, written, {folderId, folder.ParentId})) {
            blockedId = toldAlready;
            return false;
        }
    }
    recordViewLink().removeFolderNode(folderId);
    return true;
}

} // namespace

bool qeDeleteFolder(int32_t& folderId)
{
    int32_t blockedId = 0;
    std::vector<int32_t> above;
    const bool deleted = deleteFolder(folderId, blockedId, above);
    if (!deleted && blockedId > 0 && blockedId != folderId) {
        FolderInfo blocked;
        neLoadRoot(blockedId, blocked, false);
        suMsgBox(glFillPlaceholder(txGetText(3980, 2), blocked.Name), MsgBoxExclamation);
    }
    return deleted;
}

void qeEmptyRecycleBin()
{
    if (!shareLink().requireLocal(false) || !neIsAdmin(true))
        return;
    if (suMsgBox(txGetText(551, 0), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
        return;
    if (gDatabase.curFolder.Id != gDatabase.head.RecycleBinId)
        return;
    FolderInfo bin;
    neLoadRoot(gDatabase.head.RecycleBinId, bin, false);
    for (int32_t i = std::min(bin.SubFolderCount, maxSubFolders) - 1; i >= 0; --i) {
        int32_t sub = bin.SubFolderIds[size_t(i)];
        (void)qeDeleteFolder(sub); // a folder that cannot be deleted says so and stays in the bin
    }
    neLoadRoot(gDatabase.head.RecycleBinId, bin, false);
    if (bin.RecordCount > 0)
        scriptLink().deleteRecords(gDatabase.curRecord, mainWindowLink().window(), bin, bin.RecordCount,
            bin.RecordIds, false, false, false);
}

} // namespace korva
