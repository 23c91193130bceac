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

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace korva {

namespace {

// A blocked id meaning that the user was told why the deletion stopped.
constexpr int32_t toldAlready = -1;

// The folder's own deletion once its sub-folders are gone: its records, then the folder itself.
// blockedId as for deleteTree.
bool deleteEmptiedFolder(int32_t folderId, FolderInfo& folder, int32_t& blockedId)
{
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

// The deletion of the folder and everything below it, deepest first. blockedId names the folder
// that stopped it (0 for none, toldAlready when the refusal was told). The folders whose deletion
// is under way are kept on a list of their own rather than on the call stack, so that a tree of
// any depth is deleted; a folder of a damaged file whose sub-folder list names one of them again
// stops the deletion.
bool deleteTree(int32_t rootId, int32_t& blockedId)
{
    struct UnderWay {
        int32_t id;
        int32_t lastSub; // the sub-folder last deleted, 0 before the first
    };
    std::vector<UnderWay> path;
    std::unordered_set<int32_t> onPath;
    // Starts the folder's deletion; false when it is refused at once.
    const auto enter = [&](int32_t folderId) {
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
        path.push_back({folderId, 0});
        onPath.insert(folderId);
        return true;
    };
    if (!enter(rootId))
        return false;
    while (!path.empty()) {
        const int32_t folderId = path.back().id;
        FolderInfo folder;
        neLoadRoot(folderId, folder, false);
        // A sub-folder that stays (refused, or the recycle bin keeping itself) would be met
        // again at the head of the list: the deletion stops there instead.
        const int32_t lastSub = path.back().lastSub;
        if (lastSub != 0 && folder.SubFolderCount > 0 && folder.SubFolderIds[0] == lastSub) {
            blockedId = lastSub;
            return false;
        }
        if (folder.SubFolderCount > 0) {
            const int32_t sub = folder.SubFolderIds[0];
            if (onPath.contains(sub)) {
                blockedId = folderId;
                return false;
            }
            path.back().lastSub = sub;
            if (!enter(sub)) {
                if (blockedId == 0)
                    blockedId = sub;
                return false;
            }
            continue;
        }
        if (!deleteEmptiedFolder(folderId, folder, blockedId)) {
            // A sub-folder that stays unnamed is named as the one that stopped its parent.
            if (blockedId == 0 && path.size() > 1)
                blockedId = folderId;
            return false;
        }
        onPath.erase(folderId);
        path.pop_back();
    }
    return true;
}

} // namespace

bool qeDeleteFolder(int32_t& folderId)
{
    int32_t blockedId = 0;
    const bool deleted = deleteTree(folderId, blockedId);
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
