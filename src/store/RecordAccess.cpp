/*
 * Works out a user's level on a record and tells the user when it is too low. The other functions
 * go through qeRecordAccess, which asks ownLevel for the level by owner, group and folder and then
 * lowers it to read while another user holds the record. ownLevel may load a stub in place, so the
 * caller's record can come back filled.
 */
#include "store/RecordAccess.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "store/FolderAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t fieldOwnLevels = -201;
constexpr int32_t groupLevelBase = -100000; // the level of group g is field -(100000 + g)

// The level before the lock table is consulted; final is set for the answers that the lock
// table does not lower.
int16_t ownLevel(RecordData& record, const UserDef& user, int16_t folderLevel, int32_t userIndex, bool& final)
{
    final = true;
    if (record.Id == scriptInputRecordId)
        return accessChange;
    if (record.Id <= 1 || !neRecordVisible(record.Id))
        return accessNone;
    final = false;
    const GroupDef* group = groupAtIndex(user.GroupIndex);
    if (!group)
        return accessNone;
    if (group->Level == accessFull)
        return accessFull;
    if (record.FormId < 0 && !neLoadQeRec(record.Id, record, false, true))
        return accessNone;
    if (!qeGetData(record, fieldOwner).isEmpty() && qeGetDataNum(record, fieldOwner) == user.Id)
        return accessFull;
    // This setting wins over the folder even when it gives 0. For group 5 the level is read from
    // field -100005, and a stored 7 is cut to 3.
    if (qeGetData(record, fieldOwnLevels) == QLatin1String("1"))
        return int16_t(std::clamp(qeGetDataNum(record, groupLevelBase - group->Id), 0, 3));
    if (folderLevel >= 0)
        return folderLevel;
    return qeFolderAccess(record.FolderId, userIndex, 0);
}

} // namespace

int16_t qeRecordAccess(RecordData& record, bool showMessage, int32_t userIndex, int16_t folderLevel)
{
    const int32_t u = userIndex == -1 ? gCurUser : userIndex;
    int16_t level = accessNone;
    if (const UserDef* user = userAtIndex(u)) {
        bool final = false;
        level = ownLevel(record, *user, folderLevel, u, final);
        // A lock held by someone else lowers owners and full-level groups too. Lower levels skip
        // the lookup, as it could not change them.
        if (!final && level > accessRead) {
            const int32_t holder = neRecordLockHolder(record.Id);
            if (holder != -1 && holder != user->Id)
                level = accessRead;
        }
    } else {
        suMsgBox(txGetText(611, 1), MsgBoxExclamation);
    }
    if (showMessage && level < accessChange)
        suMsgBox(glFillPlaceholder(txGetText(2535, 2), recordViewLink().recordTitleById(record.Id)),
            MsgBoxExclamation);
    return level;
}

int16_t qeRecordAccessById(int32_t recordId, bool showMessage, int32_t userIndex)
{
    RecordData stub;
    stub.Id = recordId;
    // A form id below 0 makes ownLevel load the record, but only after the tests that need no
    // fields, so a full-level group costs no load.
    stub.FormId = -1;
    return qeRecordAccess(stub, showMessage, userIndex, -1);
}

bool qeCanEditRecord(RecordData& record, bool quiet)
{
    if (qeRecordAccess(record, false, -1, -1) >= accessChange)
        return true;
    if (!quiet)
        suMsgBox(txGetText(1851, 1), MsgBoxExclamation);
    return false;
}

} // namespace korva
