/*
 * Checks when a user timer comes due and what a tick then does about it. The table test puts a
 * definition, its last run and a given time to userTimerNextRun and compares the text that comes
 * back, an empty text meaning no run. The fixture tests add timers to gDatabase.timers and call
 * userTimersTick with made-up times, so that no test waits for the clock. Each timer's script
 * calls the action t_timer, whose handler notes the timer's name and the focus flag; the tests
 * then read those notes and the stored LastRun.
 */
#include "mainwindow/UserTimers.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Timer.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/Timers.h"
#include "support/DatabaseFixture.h"

namespace korva {
namespace {

using namespace korva::testing;

// A stamp must fit the pattern exactly, two digits for each part; otherwise Qt gives an invalid
// date instead of an error.
QDateTime at(const char* stamp) { return QDateTime::fromString(QString::fromLatin1(stamp), QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

TimerDef timerOf(std::initializer_list<std::pair<const char*, const char*>> keys, const char* lastRun = "")
{
    TimerDef timer;
    timer.Name = QStringLiteral("t");
    // Any timer made here is switched on; a test that wants it off sets 0 afterwards.
    timer.Enabled = -1;
    timer.Params = params(keys);
    timer.LastRun = QString::fromLatin1(lastRun);
    return timer;
}

TEST(UserTimerDue, EachKindGivesItsNextRun)
{
    const struct {
        const char* what;
        TimerDef timer;
        const char* now;
        // Empty where the timer has no run to wait for.
        const char* next;
    } cases[] = {
        { "never ran: due now", timerOf({ { "per", "2" }, { "per_week", "0000000" } }), "2026-12-16 09:00:00",
            "2026-12-16 09:00:00" },
        { "at opening", timerOf({ { "per", "0" } }), "2026-12-16 09:00:00", "" },
        { "at closing", timerOf({ { "per", "4" } }, "2026-12-01 00:00:00"), "2026-12-16 09:00:00", "" },
        { "every minute", timerOf({ { "per", "1" }, { "per_sec", "60" } }, "2026-12-16 10:00:00"),
            "2026-12-16 10:00:30", "2026-12-16 10:01:00" },
        { "Mondays 08:30 on a Monday", timerOf({ { "per", "2" }, { "per_week", "1000000" }, { "per_time", "08:30" } },
                                           "2026-12-07 08:30:00"),
            "2026-12-14 07:00:00", "2026-12-14 08:30:00" },
        { "Mondays on a Tuesday", timerOf({ { "per", "2" }, { "per_week", "1000000" }, { "per_time", "08:30" } },
                                      "2026-12-14 08:30:00"),
            "2026-12-15 09:00:00", "" },
        { "short week marks no Sunday", timerOf({ { "per", "2" }, { "per_week", "111" }, { "per_time", "8:00:15" } },
                                            "2026-12-01 00:00:00"),
            "2026-12-20 09:00:00", "" },
        { "15th after December", timerOf({ { "per", "3" }, { "per_day", "15" }, { "per_time", "06:00" } },
                                     "2026-12-15 06:00:00"),
            "2027-01-15 05:00:00", "2027-01-15 06:00:00" },
        { "monthly on another day", timerOf({ { "per", "3" }, { "per_day", "15" } }, "2026-12-15 06:00:00"),
            "2027-01-14 06:00:00", "" },
        { "day 31 after a January run rolls over February's end",
            timerOf({ { "per", "3" }, { "per_day", "31" }, { "per_time", "12:00" } }, "2026-01-31 12:00:00"),
            "2026-03-31 10:00:00", "2026-03-03 12:00:00" },
        { "a time of day that does not read is never due",
            timerOf({ { "per", "2" }, { "per_week", "1111111" }, { "per_time", "25:99" } }, "2026-12-14 08:30:00"),
            "2026-12-15 09:00:00", "" },
    };
    // The base is the last run, not the present time: 10:00:00 plus 60 seconds gives 10:01:00
    // although it is 10:00:30. A weekly timer answers only on a marked day, with the first mark
    // for Monday, so "111" leaves Sunday unmarked. A monthly timer takes the month after its last
    // run: from 31 January that is February 2026, whose 28 days turn day 31 into 3 March.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(userTimerNextRun(c.timer, at(c.now)), QString::fromLatin1(c.next));
    }
}

class UserTimersTest : public DatabaseFixture {
protected:
    UserTimersTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The catalogue is replaced as a whole, so the test's entry is added to a copy of the
        // present one and the other commands stay known.
        std::vector<ActionCommandDef> entries = gActionsState.actionCommands;
        ActionCommandDef def;
        def.Code = QStringLiteral("t_timer");
        entries.push_back(def);
        setActionCommands(entries);
        // The handler holds this fixture's address, which is why each SetUp registers it again.
        // The focus flag must be noted during the run, because it is down again once the tick
        // returns.
        registerAction(def.Code, [this](ActionContext& c) {
            runs << c.Action.P[0];
            focusHeld << gProgram.noFocusChange;
            return QStringLiteral("0");
        });
        gDbClosed = 0;
    }
    void TearDown() override
    {
        // The list and its count are separate globals and have to be emptied together.
        gDatabase.timers.clear();
        gDatabase.timerCount = 0;
        DatabaseFixture::TearDown();
    }
    // The timer's own name is the script's only parameter, so an entry in runs tells which timer
    // ran. The count is taken from the list again after each addition.
    void addTimer(const char* name, std::initializer_list<std::pair<const char*, const char*>> keys,
        const char* lastRun = "")
    {
        TimerDef timer = timerOf(keys, lastRun);
        timer.Name = QString::fromLatin1(name);
        timer.Script = pvBuildActionLine(ActionLine{ QStringLiteral("t_timer"), { timer.Name } });
        gDatabase.timers.push_back(timer);
        gDatabase.timerCount = int16_t(gDatabase.timers.size());
    }
    QStringList runs;
    QList<bool> focusHeld;
};

// Due at 10:01:00, the timer runs at the 10:01:02 tick and stores that time. The next run is
// therefore due at 10:02:02: the tick at 10:01:30 passes it by and the last one hits it exactly.
TEST_F(UserTimersTest, ATimerRunsOnceForEachDueTimeMeasuredFromItsActualRun)
{
    addTimer("minute", { { "per", "1" }, { "per_sec", "60" } }, "2026-12-16 10:00:00");
    for (const char* tick : { "2026-12-16 10:00:59", "2026-12-16 10:01:02", "2026-12-16 10:01:30", "2026-12-16 10:02:02" })
        userTimersTick(at(tick), true);
    EXPECT_EQ(runs, QStringList({ "minute", "minute" }));
    EXPECT_EQ(gDatabase.timers[0].LastRun, QStringLiteral("2026-12-16 10:02:02"));
}

// With no last run the timer is due at once. After that a period of 0 gives no next run, not even
// an hour later, instead of a run on every tick.
TEST_F(UserTimersTest, AZeroPeriodRunsOnlyTheFirstTime)
{
    addTimer("zero", { { "per", "1" }, { "per_sec", "0" } });
    userTimersTick(at("2026-12-16 10:00:00"), true);
    userTimersTick(at("2026-12-16 10:00:01"), true);
    userTimersTick(at("2026-12-16 11:00:00"), true);
    EXPECT_EQ(runs, QStringList{ "zero" });
}

// All three have never run and so are due at the first tick. Without dont_check_active a timer
// waits for the window; "1" runs with focus changes held off, "2" with them allowed.
TEST_F(UserTimersTest, AnInactiveMainWindowHoldsBackOnlyTimersThatWaitForIt)
{
    addTimer("waits", { { "per", "1" }, { "per_sec", "10" } });
    addTimer("keeps focus", { { "per", "1" }, { "per_sec", "10" }, { "dont_check_active", "1" } });
    addTimer("moves focus", { { "per", "1" }, { "per_sec", "10" }, { "dont_check_active", "2" } });
    userTimersTick(at("2026-12-16 10:00:00"), false);
    EXPECT_EQ(runs, QStringList({ "keeps focus", "moves focus" }));
    EXPECT_EQ(focusHeld, QList<bool>({ true, false }));
    EXPECT_FALSE(gProgram.noFocusChange);
    // The same moment again, now with the window active: the waiting timer was still due, while
    // the other two have just run and have ten seconds to go.
    userTimersTick(at("2026-12-16 10:00:00"), true);
    EXPECT_EQ(runs.last(), QStringLiteral("waits"));
}

// Neither timer has run before, so both would be due; only the switch and the group list hold them
// back.
TEST_F(UserTimersTest, DisabledTimersAndTimersOfOtherGroupsDoNotRun)
{
    addTimer("off", { { "per", "1" } });
    gDatabase.timers[0].Enabled = 0;
    addTimer("others", { { "per", "1" }, { "only_for_groups", "1" }, { "groups", "999" } });
    userTimersTick(at("2026-12-16 10:00:00"), true);
    EXPECT_TRUE(runs.isEmpty());
}

// The period reads as a number, but the sum lies past what a date can hold. It must not wrap round
// to an early date, which would make the timer due on every tick.
TEST_F(UserTimersTest, AnIntervalBeyondAnyDateNeverComesDue)
{
    addTimer("huge", { { "per", "1" }, { "per_sec", "1E300" } }, "2026-12-16 10:00:00");
    userTimersTick(at("2026-12-16 10:00:01"), true);
    userTimersTick(at("9999-12-31 23:59:59"), true);
    EXPECT_TRUE(runs.isEmpty());
}

// A switched-off timer still uses up its due time: LastRun moves to 10:00:00, so the tick at
// 10:00:30 finds nothing due and the log keeps a single line.
TEST_F(UserTimersTest, SwitchedOffTimersLogEachDueTimeAndMoveOn)
{
    ParSet(gDbHead.Params, QStringLiteral("notimers"), QStringLiteral("1"));
    addTimer("quiet", { { "per", "1" }, { "per_sec", "60" } });
    userTimersTick(at("2026-12-16 10:00:00"), true);
    userTimersTick(at("2026-12-16 10:00:30"), true);
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(gDatabase.timers[0].LastRun, QStringLiteral("2026-12-16 10:00:00"));
    int lines = 0;
    for (const LogRow& row : logWindowRows())
        lines += row.text == QLatin1String("Timers are off. Not executed: quiet");
    EXPECT_EQ(lines, 1);

    ParSet(gDbHead.Params, QStringLiteral("notimers"), QStringLiteral("0"));
    MainForm& main = MainForm::load();
    // The debug frame's check box is a second switch that stops timers even when the database
    // allows them.
    main.DebugCheck(3)->setValue(1);
    userTimersTick(at("2026-12-16 10:01:00"), true);
    EXPECT_TRUE(runs.isEmpty());
    main.DebugCheck(3)->setValue(0);
    userTimersTick(at("2026-12-16 10:02:00"), true);
    EXPECT_EQ(runs, QStringList{ "quiet" });
}

// Unlike switched-off timers, these keep their due time. Had a blocked tick stored 10:00:00 as the
// last run, the tick one second later would find nothing due.
TEST_F(UserTimersTest, NothingRunsWhileTheProgramIsBusyAndDueTimersRunAfterwards)
{
    addTimer("later", { { "per", "1" }, { "per_sec", "60" } });
    gProgram.progressBusy = true;
    userTimersTick(at("2026-12-16 10:00:00"), true);
    gProgram.progressBusy = false;
    gDbClosed = -1;
    userTimersTick(at("2026-12-16 10:00:00"), true);
    EXPECT_TRUE(runs.isEmpty());
    gDbClosed = 0;
    userTimersTick(at("2026-12-16 10:00:01"), true);
    EXPECT_EQ(runs, QStringList{ "later" });
}

// The tick here takes the real time and the real window state, so the timer is one that is due at
// any time and does not wait for the window.
TEST_F(UserTimersTest, TheMainWindowsHalfSecondTimerRunsTheTick)
{
    addTimer("any window", { { "per", "1" }, { "dont_check_active", "2" } });
    MainForm& main = MainForm::load();
    Q_EMIT main.TimersTimer->Tick();
    EXPECT_EQ(runs, QStringList{ "any window" });
}

} // namespace
} // namespace korva
