#include "mainwindow/UserTimers.h"

#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/ScriptErrorNotice.h"
#include "actions/TimerSettings.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DialogsState.h"
#include "dialogs/ShownWindows.h"
#include "exchange/ImportState.h"
#include "forms/MainRecord.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/CheckBox.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "store/RecordLocks.h"
#include "store/Timers.h"
#include "store/UserRights.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

const QString stampFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Beyond any date an interval can reach from a last run: a larger stored number is cut to it,
// so the conversion to whole seconds stays defined.
constexpr double secondsBeyondAnyDate = 1e15;

// The debug panel's "No Timers" box.
constexpr int16_t noTimersCheck = 3;

double timerNumber(const TimerDef& timer, const QString& key)
{
    return mathSafeVal(ParGet(timer.Params, key), true);
}

// "hh:mm" or "hh:mm:ss" on the day; "" (never due) for a time that does not read, which only a
// damaged setting holds: the editor refuses such a time.
QString stampAt(const QDate& day, const QString& timeText)
{
    const QTime time = timerTimeOfDay(timeText);
    return time.isValid() ? QDateTime(day, time).toString(stampFormat) : QString();
}

bool timersHeldBack()
{
    return gProgram.progressBusy || gDbClosed != 0 || gImportSourceOpen || gDialogsState.designerOpen
        || gActionsState.scriptRunning || suShownWindow(QStringLiteral("TimerForm"))
        || suShownWindow(QStringLiteral("DBProps")) || gDatabase.noScripts;
}

bool timersSwitchedOff()
{
    const MainForm* main = MainForm::loaded();
    const ui::CheckBox* box = main ? main->DebugCheck(noTimersCheck) : nullptr;
    if (box && box->Value() == 1)
        return true;
    return ParGetNum(gDbHead.Params, QStringLiteral("notimers")) == 1;
}

// The timers whose last run failed and was said, by id, with the script that failed.
QHash<int32_t, QString>& failuresSaid()
{
    static QHash<int32_t, QString> said;
    return said;
}

// Runs the timer's action on the shown record; true when it logged a script error. The script
// is a copy: the action may change the timer list. A failure said at the last run is logged
// without a notification. An edit the action began on the shown record is saved and released as
// the user's moving on would: nobody else ends it, and its lock would hold the record for every
// other user. An edit the user had begun stays the user's.
bool runTimer(QString script, bool keepFocus, bool failureSaid)
{
    const bool userEditing = neRecBeingChanged(gDatabase.curRecord.Id);
    const int32_t errorsBefore = scriptErrorNotice().count;
    scriptErrorNotice().quiet = failureSaid;
    if (keepFocus)
        gProgram.noFocusChange = true;
    pvRunActionLineSimple(script, gDatabase.curRecord, MainForm::loaded());
    if (!userEditing && neRecBeingChanged(gDatabase.curRecord.Id))
        frSaveMainRecord(true, true);
    if (keepFocus)
        gProgram.noFocusChange = false;
    scriptErrorNotice().quiet = false;
    return scriptErrorNotice().count != errorsBefore;
}

} // namespace

QString userTimerNextRun(const TimerDef& timer, const QDateTime& now)
{
    const auto kind = std::lround(timerNumber(timer, QStringLiteral("per")));
    if (kind == AtOpening || kind == AtClosing || kind < AtOpening || kind > AtClosing)
        return {};
    if (timer.LastRun.isEmpty())
        return now.toString(stampFormat);
    const QString timeText = ParGet(timer.Params, QStringLiteral("per_time"));
    const QDate today = now.date();
    if (kind == EverySeconds) {
        const QDateTime last = QDateTime::fromString(timer.LastRun, stampFormat);
        const auto seconds = qint64(std::clamp(
            timerNumber(timer, QStringLiteral("per_sec")), -secondsBeyondAnyDate, secondsBeyondAnyDate));
        if (!last.isValid())
            return now.toString(stampFormat);
        // Due times compare as texts with four-digit years: one past the year 9999 never comes.
        const QDateTime due = last.addSecs(seconds);
        return due.isValid() && due.date().year() >= 1 && due.date().year() <= 9999
            ? due.toString(stampFormat)
            : QString();
    }
    if (kind == Weekly) {
        const QString days = ParGet(timer.Params, QStringLiteral("per_week"));
        return days.mid(today.dayOfWeek() - 1, 1) == QLatin1String("1") ? stampAt(today, timeText)
                                                                        : QString();
    }
    const auto day = std::lround(timerNumber(timer, QStringLiteral("per_day")));
    if (today.day() != day)
        return {};
    const QDate last = QDate::fromString(timer.LastRun.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!last.isValid())
        return now.toString(stampFormat);
    // The day of the month after the last run's, counted on from its first: day 31 of a shorter
    // month runs on into the next, as a calendar date built from year, month and day does.
    const QDate due = QDate(last.year(), last.month(), 1).addMonths(1).addDays(day - 1);
    return stampAt(due, timeText);
}

void userTimersTick(const QDateTime& now, bool mainWindowActive)
{
    if (timersHeldBack())
        return;
    const QString nowText = now.toString(stampFormat);
    const int16_t count = gDatabase.timerCount;
    for (int16_t i = 0; i < count && size_t(i) < gDatabase.timers.size(); ++i) {
        TimerDef& timer = gDatabase.timers[size_t(i)];
        if (!mainWindowActive && timerNumber(timer, QStringLiteral("dont_check_active")) == 0)
            continue;
        if (!neAllowedForGroups(timer.Params, true) || timer.Enabled == 0)
            continue;
        const QString next = userTimerNextRun(timer, now);
        if (next.isEmpty() || nowText < next || next <= timer.LastRun)
            continue;
        // Recorded before the action runs: a tick that arrives while the action waits for the
        // user finds the timer already done for this due time.
        timer.LastRun = nowText;
        if (timersSwitchedOff()) {
            txLogEvent(
                QStringLiteral("Timers are off. Not executed: ") + timer.Name, QStringLiteral("timers"));
            continue;
        }
        const int32_t timerId = timer.Id;
        const QString script = timer.Script;
        const auto said = failuresSaid().constFind(timerId);
        const bool failureSaid = said != failuresSaid().cend() && *said == script;
        if (runTimer(script, timerNumber(timer, QStringLiteral("dont_check_active")) == 1, failureSaid))
            failuresSaid().insert(timerId, script);
        else
            failuresSaid().remove(timerId);
    }
}

void resetUserTimers()
{
    failuresSaid().clear();
}

} // namespace korva
