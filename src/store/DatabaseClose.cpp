#include "store/DatabaseClose.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "actions/Timers.h"
#include "common/IpcHook.h"
#include "common/ParamString.h"
#include "common/WinWindows.h"
#include "forms/MainRecord.h"
#include "mainwindow/MainForm.h"
#include "net/NetMode.h"
#include "net/NetStop.h"
#include "platform/engine/Engine.h"
#include "shell/LanguageTexts.h"
#include "shell/ProgramGlobals.h"
#include "shell/Progress.h"
#include "store/ActivityLog.h"
#include "store/BackupCopy.h"
#include "store/ClearCaches.h"
#include "store/CurrentUser.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/RecordData.h"
#include "store/RecordLocks.h"
#include "store/UserRights.h"

namespace korva {

namespace {

constexpr int32_t closeTimerPeriod = 4;
constexpr int16_t sharingClient = 2;

// Counts the close in progress and hides the progress display whichever way it ends.
class CloseInProgress {
public:
    CloseInProgress() { ++gCloseDepth; }
    ~CloseInProgress()
    {
        suShowProgress(200, QString());
        --gCloseDepth;
    }
    CloseInProgress(const CloseInProgress&) = delete;
    CloseInProgress& operator=(const CloseInProgress&) = delete;
};

// Runs the enabled close timers allowed for the user's group; false as soon as one of them
// sets its "cancel" to "1".
bool closeTimersAgree()
{
    for (int32_t i = 0; i < gTimerCount && size_t(i) < gTimers.size(); ++i) {
        TimerDef& timer = gTimers[size_t(i)];
        if (ParGetNum(timer.Params, QStringLiteral("per")) != closeTimerPeriod || !timer.Enabled
            || !neAllowedForGroups(timer.Params, true))
            continue;
        timer.LastRun.clear();
        VarStore vars;
        pvSetVar(vars, QStringLiteral("cancel"), QStringLiteral("0"));
        pvRunActionLine(timer.Script, gCurRecord, MainForm::loaded(), vars, false, false);
        if (pvGetVarValue(vars, QStringLiteral("cancel")) == QLatin1String("1"))
            return false;
    }
    return true;
}

} // namespace

bool neSaveAll()
{
    if (gDbClosed != 0 || gNetMode == sharingClient)
        return true;
    engine::Batch batch;
    if (gCurFolder.Id > 0)
        neSaveRoot(gCurFolder.Id, gCurFolder, false);
    neSaveHead(gDbHead);
    neSaveAllFR();
    const bool mayLeave = frLeaveMainRecord(true);
    batch.commit();
    return mayLeave;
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
    if (!netStop())
        return false;
    if (open) {
        neLogActivity(gCurUser, txGetText(6220, 1));
        if (!client)
            neSaveAll();
    }
    winRemoveIPCHook();
    gChangingRecs.clear();
    neClearCaches();
    if (MainForm* main = MainForm::loaded())
        winSetTopmost(main, true, false);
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
