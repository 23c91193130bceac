#include "store/DatabaseClose.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/ActivityLog.h"
#include "store/AutoBackup.h"
#include "store/BackupCopy.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/IdMaps.h"
#include "store/NetMode.h"
#include "store/RecordData.h"
#include "store/RecordHistory.h"
#include "store/RecordLocks.h"
#include "store/RecordViewLink.h"
#include "store/ScriptLink.h"
#include "store/SessionLink.h"
#include "store/ShareLink.h"
#include "store/Timers.h"
#include "store/UserRights.h"
#include "store/VarStore.h"

namespace korva {

namespace {

constexpr int32_t closeTimerPeriod = 4;
constexpr int16_t sharingClient = 2;

// Counts the close in progress and hides the progress display whichever way it ends.
class CloseInProgress {
public:
    CloseInProgress() { ++gDatabase.closeDepth; }
    ~CloseInProgress()
    {
        suShowProgress(200, QString());
        --gDatabase.closeDepth;
    }
    CloseInProgress(const CloseInProgress&) = delete;
    CloseInProgress& operator=(const CloseInProgress&) = delete;
};

// Runs the enabled close timers allowed for the user's group; false as soon as one of them
// sets its "cancel" to "1".
bool closeTimersAgree()
{
    for (int32_t i = 0; i < gDatabase.timerCount && size_t(i) < gDatabase.timers.size(); ++i) {
        TimerDef& timer = gDatabase.timers[size_t(i)];
        if (ParGetNum(timer.Params, QStringLiteral("per")) != closeTimerPeriod || !timer.Enabled
            || !neAllowedForGroups(timer.Params, true))
            continue;
        timer.LastRun.clear();
        VarStore vars;
        scriptLink().setVar(vars, QStringLiteral("cancel"), QStringLiteral("0"));
        // A copy: the script may change the timer list.
        const QString script = timer.Script;
        scriptLink().runActionLine(
            script, gDatabase.curRecord, mainWindowLink().window(), vars, false, false);
        if (scriptLink().varValue(vars, QStringLiteral("cancel")) == QLatin1String("1"))
            return false;
    }
    return true;
}

// Writes the current folder, the head and the forms as one batch; false when the engine
// refused any of it (a full disk), and then none of it is kept. The first refusal ends the
// batch: the engine may already have undone the writes before it.
bool saveInOneBatch()
{
    engine::Batch batch;
    return (gDatabase.curFolder.Id <= 0 || neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false))
        && neSaveHead(gDbHead) && neSaveAllFR() && batch.commit();
}

// Leaves the shown record, saving it. One that fails its checks or its save keeps the database
// open unless the user agrees to close without its changes.
bool leaveShownRecordForClose()
{
    if (recordViewLink().leaveShownRecord(true))
        return true;
    if (suMsgBox(txGetText(2903, 4), MsgBoxYesNo | MsgBoxQuestion) != AnswerYes)
        return false;
    recordViewLink().discardShownRecord();
    return true;
}

} // namespace

bool neSaveAll()
{
    if (gDbClosed != 0 || gNetMode == sharingClient)
        return true;
    // The main window's record is saved first, in a transaction of its own: once it has left
    // the open-record pool its edits live only in the file, so no later refusal may undo it.
    // A record that fails its checks or its write has said why and stays shown.
    if (!recordViewLink().leaveShownRecord(true))
        return false;
    if (saveInOneBatch())
        return true;
    // The edits stay in memory; the cached copies of the folder and the record must not claim
    // that the file holds them, or the next save would skip them.
    gDatabase.cacheSlotMap.forget(gDatabase.curFolder.Id);
    gDatabase.cacheSlotMap.forget(gDatabase.curRecord.Id);
    suMsgBox(glFillPlaceholder(txGetText(2903, 2), engine::lastError()), MsgBoxCritical);
    return false;
}

bool neCloseDb()
{
    CloseInProgress closing;
    const bool open = gDbClosed == 0;
    if (open && !closeTimersAgree())
        return false;
    suShowProgress(10, txGetText(2903, 1), gNetMode > 0);
    // The sharing guard is asked before anything is logged, saved or freed, so that keeping
    // the clients connected leaves the database exactly as it was.
    const bool client = gNetMode == sharingClient;
    if (!shareLink().stop())
        return false;
    if (open) {
        if (!client && !leaveShownRecordForClose())
            return false;
        // The close is logged with the save; a close the save stops is not logged, so that
        // each attempt does not add its line.
        const QString log = ParGet(gDbHead.Params, QStringLiteral("alog"));
        neLogActivity(gCurUser, txGetText(6220, 1));
        // A failed save leaves the database open, so that the user can make room and save again.
        if (!client && !neSaveAll()) {
            ParSet(gDbHead.Params, QStringLiteral("alog"), log);
            return false;
        }
        // The periodic copy that fell due since the last tick is made from the saved file; the
        // time of the copy is then kept in the file too.
        if (!client && runAutoBackup(QDateTime::currentDateTime()) == AutoBackupResult::Made)
            (void)neSaveHead(gDbHead); // refused, the log says so and the next copy comes one period early
    }
    scriptLink().removeMessageHook();
    scriptLink().stopSound();
    gDatabase.changingRecs.clear();
    gDatabase.findNotes.clear(); // by record id: the find window's notes on the records it found
    gDatabase.uniqueFlags.clear(); // by record id and field: values found twice in a unique field
    neClearCaches();
    clearRecordHistory();
    sessionLink().databaseClosed();
    if (open) {
        f2CloseDb();
        gDbClosed = -1;
        gDbHead.Password.clear();
        neDeleteBackupCopy();
    }
    return true;
}

void neEmptyHook() {}

} // namespace korva
