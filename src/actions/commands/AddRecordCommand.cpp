/*
 * Creates a record for a script and answers its id, or "0" when nothing was created. What can
 * refuse the command comes first: the right to change the context record when linking, then
 * leaving the record the main window shows. Only then is the record made, linked and shown.
 */
#include "actions/commands/RecordCommandSet.h"

#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/commands/CommandWindowsLink.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderFromPar.h"
#include "store/NewRecord.h"
#include "store/RecordAccess.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"

#include <cmath>

namespace korva {

namespace {

// The relation slot a record added by script is linked to its context record through.
constexpr int32_t scriptLinkId = 0;

} // namespace

QString actAddRecord(ActionContext& c)
{
    // Ids -1 and 0 both mean there is no record to link to; the new record is then added without a
    // link.
    const bool link = c.sub(2) == QLatin1String("rel") && c.Record.Id != -1 && c.Record.Id != 0;
    if (link && !qeCanEditRecord(c.Record, true)) {
        pvLogScriptError(txGetText(1853, 7));
        return QStringLiteral("0");
    }
    const QString showing = c.sub(3);
    // "wnd" opens a window, "nop" shows nothing, and any other text, "" included, uses the main
    // window.
    const bool inWindow = showing == QLatin1String("wnd");
    const bool onMainWindow = !inWindow && showing != QLatin1String("nop");
    if (onMainWindow && !recordViewLink().leaveShownRecord(false))
        return QStringLiteral("0");
    // A record window opened from here may be closed by a script.
    gActionsState.actionBusy = false;

    const auto formId = int32_t(std::nearbyint(c.number(0)));
    const int32_t folderId = pvFolderIDFromPar(c.Action.P[1], c.Vars, true);
    RecordData made = qeNewRecord(folderId, formId, gCurUser, true, false, QString(), inWindow);
    if (made.Id <= 0)
        return QStringLiteral("0");
    if (link)
        neApplyRelLinks(true, made, 1, {c.Record.Id}, scriptLinkId, false);
    if (onMainWindow) {
        if (gCurFolderNoRecords) {
            recordViewLink().showFolder(folderId, made.Id, false);
        } else {
            recordViewLink().showRecord(made.Id, false, false, false);
            // Editing starts only once the user's id is stored in the shown record's editing
            // field.
            if (qeSetData(
                    gDatabase.curRecord, fieldEditingUser, QString::number(loggedInUserId()), false, QString()))
                commandWindowsLink().startEditingShownRecord();
        }
    }
    return QString::number(made.Id);
}

} // namespace korva
