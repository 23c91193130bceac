#include "store/FolderMoves.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "platform/engine/Engine.h"
#include "store/AccessRefused.h"
#include "store/BatchCommit.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderAncestry.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderLimits.h"
#include "store/FolderRecordList.h"
#include "store/FolderTreeList.h"
#include "store/NetMode.h"
#include "store/RecordViewLink.h"
#include "store/ShareLink.h"
#include "store/UserRights.h"
#include "store/WriteFailure.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);

// The folder's index in its parent's sub-folder list, -1 when it is not listed.
int32_t subFolderIndex(const FolderInfo& parent, int32_t folderId)
{
    const auto first = parent.SubFolderIds.begin();
    const auto last = first + std::clamp(parent.SubFolderCount, 0, maxSubFolders);
    const auto found = std::find(first, last, folderId);
    return found == last ? -1 : int32_t(found - first);
}

void showMovedNode(int32_t folderId)
{
    recordViewLink().removeFolderNode(folderId);
    recordViewLink().showFolderNode(folderId);
    recordViewLink().selectFolderNode();
}

// Gives the folder the target as its new parent, last among the target's sub-folders.
bool changeParent(FolderInfo& folder, int32_t targetId)
{
    FolderInfo target;
    neLoadRoot(targetId, target, false);
    if (!qeCanAddSubFolders(target, 1, true))
        return false;
    {
        engine::Batch batch;
        const int32_t oldParentId = folder.ParentId;
        bool stored = qeRemoveFromParent(folder.Id);
        neLoadRoot(folder.Id, folder, false);
        folder.ParentId = targetId;
        stored = stored && neSaveRoot(folder.Id, folder, false);
        neLoadRoot(targetId, target, false);
        addSubFolder(target, folder.Id);
        if (!finishStoreBatch(batch, stored && neSaveRoot(targetId, target, false), {folder.Id, targetId, oldParentId}))
            return false;
    }
    showMovedNode(folder.Id);
    return true;
}

// Steps the folder through the target's list until it stands before the sibling at the position.
// False, the user told, when the file refused the target's new order.
bool placeAmongSiblings(const FolderInfo& folder, int32_t targetId, int16_t position)
{
    FolderInfo target;
    neLoadRoot(targetId, target, false);
    const int32_t current = subFolderIndex(target, folder.Id);
    if (current < 0 || position == -1)
        return true;
    const int32_t steps = std::abs(position - current) - (position > current ? 1 : 0);
    for (int32_t i = 0; i < steps; ++i) {
        if (position > current)
            qeSubFolderDown(target, folder);
        else
            qeSubFolderUp(target, folder);
    }
    if (!neStoredOrTold(neSaveRoot(targetId, target, false)))
        return false;
    showMovedNode(folder.Id);
    return true;
}

// Whether the folder or a folder below it lists a record. A damaged tree whose sub-folder lists
// loop is walked once.
bool folderTreeHoldsRecords(int32_t folderId)
{
    std::vector<int32_t> pending { folderId };
    QSet<int32_t> seen;
    FolderInfo folder;
    while (!pending.empty()) {
        const int32_t id = pending.back();
        pending.pop_back();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        neLoadRoot(id, folder, false);
        if (folder.RecordCount > 0)
            return true;
        for (int32_t i = 0; i < std::clamp(folder.SubFolderCount, 0, maxSubFolders); ++i)
            pending.push_back(folder.SubFolderIds[size_t(i)]);
    }
    return false;
}

} // namespace

bool qeMoveFolder(int32_t folderId, int32_t targetId, int16_t position, int32_t userIndex)
{
    // The main folder and the head's elements never move, and only a folder takes sub-folders.
    if (folderId == targetId || folderId <= mainFolderId || !neIsFolder(folderId) || !neIsFolder(targetId))
        return false;
    FolderInfo folder;
    FolderInfo target;
    neLoadRoot(folderId, folder, false);
    neLoadRoot(targetId, target, false);
    const int32_t formerParent = folder.ParentId;
    const bool forLoggedInUser = userIndex == gCurUser;
    if (targetId == formerParent && position == -1) {
        if (forLoggedInUser)
            recordViewLink().selectFolderNode();
        return false;
    }
    // A former parent the user may not read could not give the folder up: it would stay listed
    // there as well as in the target.
    FolderInfo parent;
    if (formerParent != targetId)
        neLoadRoot(formerParent, parent, false);
    // The folder that moves is asked first: a refusal names it, not the Recycle Bin a deletion
    // moves it to.
    if (qeRootAccess(folder, userIndex, accessChange) < accessChange
        || qeRootAccess(target, userIndex, accessChange) < accessChange || parent.Unreadable == folderNoAccess) {
        gDatabase.accessRefused = -1;
        if (forLoggedInUser)
            recordViewLink().selectFolderNode();
        return false;
    }
    if (qeFolderIsUnder(targetId, folderId)) {
        suMsgBox(txGetText(610, 0), MsgBoxExclamation);
        return false;
    }
    // Its records go into the Recycle Bin with the folder.
    if (folderTreeHoldsRecords(folderId) && !neRecycleMoveAllowed(targetId, userIndex)) {
        if (forLoggedInUser)
            recordViewLink().selectFolderNode();
        return false;
    }
    if (gNetMode == 2) {
        shareLink().sendDbAction(QStringLiteral("move_root") + fieldSeparator + QString::number(folderId)
            + fieldSeparator + QString::number(targetId) + fieldSeparator + QString::number(position));
        return false;
    }
    if (targetId != formerParent && !changeParent(folder, targetId))
        return false;
    // Within its own parent a refused new order leaves everything as it was.
    if (!placeAmongSiblings(folder, targetId, position) && targetId == formerParent)
        return false;
    neLoadRoot(targetId, target, false);
    qeRootChanged(target);
    if (gNetMode == 1)
        shareLink().sendToOthers(0, QStringLiteral("DONE"), QStringLiteral("move_root") + fieldSeparator
                + QString::number(folderId) + fieldSeparator + QString::number(targetId) + fieldSeparator
                + QString::number(formerParent));
    return true;
}

bool qeRemoveFromParent(int32_t folderId)
{
    FolderInfo folder;
    FolderInfo parent;
    neLoadRoot(folderId, folder, false);
    neLoadRoot(folder.ParentId, parent, false);
    const int32_t at = subFolderIndex(parent, folderId);
    // A folder its parent does not list leaves the list as it is.
    if (at < 0)
        return true;
    parent.SubFolderIds.erase(parent.SubFolderIds.begin() + at);
    --parent.SubFolderCount;
    if (!neSaveRoot(parent.Id, parent, false))
        return false;
    qeRootChanged(parent);
    return true;
}

void qeSubFolderUp(FolderInfo& parent, const FolderInfo& folder)
{
    for (int32_t i = 1; i < parent.SubFolderCount; ++i) {
        if (parent.SubFolderIds[size_t(i)] == folder.Id) {
            std::swap(parent.SubFolderIds[size_t(i)], parent.SubFolderIds[size_t(i - 1)]);
            return;
        }
    }
}

void qeSubFolderDown(FolderInfo& parent, const FolderInfo& folder)
{
    for (int32_t i = parent.SubFolderCount - 2; i >= 0; --i) {
        if (parent.SubFolderIds[size_t(i)] == folder.Id) {
            std::swap(parent.SubFolderIds[size_t(i)], parent.SubFolderIds[size_t(i + 1)]);
            return;
        }
    }
}

} // namespace korva
