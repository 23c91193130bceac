/*
 * Asks for the right to change the records of an id list and, once it is granted, marks them as
 * being changed. A list already being changed in full succeeds at once; otherwise a client
 * (gNetMode 2) asks its server and the other modes use allChangeable. The marking comes after the
 * decision, so a refusal leaves the list of changing records and the locks as they were.
 */
#include "actions/RecordEditBegin.h"

#include "actions/RecordTitle.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "net/DbChangeSend.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/IdList.h"
#include "store/NetMode.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordLocks.h"
#include "store/RecordLookup.h"
#include "store/RecordViewLink.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

#include <algorithm>
#include <vector>

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);

// Alone or serving: every record that exists and may be read must be changeable.
bool allChangeable(const std::vector<int32_t>& ids)
{
    for (int32_t id : ids) {
        // The order matters: access is asked only for a positive id whose record may be read, and
        // other ids are passed over without causing a refusal.
        if (id <= 0 || !neRecordVisible(id) || qeRecordAccessById(id, false, -1) >= accessChange)
            continue;
        txLogEvent(glFillPlaceholder(txGetText(577, 0), frRecordTitleById(id)), QStringLiteral("Error"));
        return false;
    }
    return true;
}

} // namespace

bool pvBeginRecordEdit(const QString& ids)
{
    const QString list = ids.trimmed();
    // Matches only when this id stands alone, which is why the blanks around the list are trimmed
    // first.
    if (list == QString::number(scriptInputRecordId))
        return true;
    std::vector<int32_t> parsed;
    int32_t count = 0;
    pvParseIdList(list, parsed, count, QStringLiteral(" "));
    std::erase(parsed, 0);
    if (neAllBeingChanged(parsed))
        return true;

    // One text serves twice: as the client's request and, in gNetMode 1, as the notice to the
    // others.
    const QString change = QStringLiteral("rec_change_begin") + fieldSeparator + list;
    const bool granted = gNetMode == 2 ? netSendDbChange(change, true, true) : allChangeable(parsed);
    if (!granted) {
        suMsgBox(glFillPlaceholder(txGetText(2595, 1), list), MsgBoxExclamation);
        return false;
    }
    neAddIdsToList(gDatabase.changingRecs, list);
    const UserDef* user = userAtIndex(gCurUser);
    // Without a current user the lock is entered under id 0.
    for (int32_t id : parsed)
        (void)neLockRecord(user ? user->Id : 0, id); // pvBeginRecordEdit checked the locks just before
    if (std::find(parsed.begin(), parsed.end(), gDatabase.curRecord.Id) != parsed.end())
        recordViewLink().showRecordAccess(gDatabase.curRecord);
    if (gNetMode == 1)
        netSendToOthers(0, QStringLiteral("DBCH"), change);
    return true;
}

} // namespace korva
