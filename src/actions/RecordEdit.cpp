/*
 * Obtains the right to change a list of records before any of them is changed. pvBeginRecordEdit
 * returns early when nothing has to be asked; otherwise the server decides for a client (gNetMode
 * 2) and decideLocally in the other modes. Only after a grant are the ids entered in gChangingRecs
 * and locked, and in gNetMode 1 the same payload then goes to the others.
 */
#include "actions/RecordEdit.h"

#include "actions/IdList.h"
#include "common/TextHelpers.h"
#include "forms/RecordAccessView.h"
#include "net/DbChangeSend.h"
#include "net/NetMode.h"
#include "shell/LanguageTexts.h"
#include "shell/Log.h"
#include "shell/MsgBox.h"
#include "store/CurrentUser.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordLocks.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/UsersGroups.h"

#include <vector>

namespace korva {

namespace {

constexpr int32_t scriptInputRecordId = -88;
constexpr int16_t changeLevel = 2;

// Alone or serving: every readable record of the list must allow changes.
bool decideLocally(const std::vector<int32_t>& ids)
{
    for (const int32_t id : ids) {
        if (id <= 0 || !neRecordVisible(id))
            continue;
        if (qeRecordAccessById(id, false, -1) < changeLevel) {
            // The record is loaded only to put its title in the log entry; the first refusal ends
            // the check for the whole list.
            RecordData record;
            neLoadQeRec(id, record, false, false);
            txLogEvent(glFillPlaceholder(txGetText(577, 0), frRecordTitle(record)), QStringLiteral("Error"));
            return false;
        }
    }
    return true;
}

} // namespace

int32_t pvCurrentUserId()
{
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (gCurUser < 0 || size_t(gCurUser) >= gUsers.size())
        return 0;
    return gUsers[size_t(gCurUser)].Id;
}

bool pvBeginRecordEdit(const QString& idList)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(idList, ids, count, QStringLiteral(" "));
    if (count == 1 && ids[0] == scriptInputRecordId)
        return true;
    // Stays true for an empty list, which therefore succeeds without a lock or a message.
    bool allChanging = true;
    for (const int32_t id : ids)
        allChanging = allChanging && neRecBeingChanged(id);
    if (allChanging)
        return true;

    const QString payload = QStringLiteral("rec_change_begin") + QChar(8) + idList;
    const bool granted = gNetMode == 2 ? netSendDbChange(payload, true) : decideLocally(ids);
    if (!granted) {
        suMsgBox(glFillPlaceholder(txGetText(2595, 1), idList), MsgBoxExclamation);
        return false;
    }
    const int32_t userId = pvCurrentUserId();
    for (const int32_t id : ids) {
        // An id already in the list is not added twice, but its lock is still requested below.
        if (!neRecBeingChanged(id))
            gChangingRecs += (gChangingRecs.isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(id);
        neLockRecord(userId, id);
        if (id == gCurRecord.Id)
            frShowRecordAccess(gCurRecord, nullptr);
    }
    if (gNetMode == 1)
        netSendToOthers(0, QStringLiteral("DBCH"), payload);
    return true;
}

} // namespace korva
