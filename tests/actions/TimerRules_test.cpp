// Timers that run when a database opens (startup timers) and when it closes (closing timers,
// which may keep it open), and the reading of what is typed into, or stored in, a timer's
// schedule. The periodic rule is tested with the main window (tests/mainwindow/UserTimers_test).
#include "TimerFixture.h"

#include "actions/TimerSettings.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/HeadStream.h"
#include "support/QStringPrinting.h"

#include <optional>
#include <utility>
#include <vector>

namespace korva {
namespace {

using testing::TimerFixture;

// The fixture hands out timer indexes and collects hits, so takeHits() shows which timers ran and
// in what order.
class TimerRules : public TimerFixture { };

using Entries = std::vector<std::pair<const char*, const char*>>;

QString paramsOf(const Entries& entries)
{
    QString par;
    for (const auto& [key, value] : entries)
        ParSet(par, QString::fromUtf8(key), QString::fromUtf8(value));
    return par;
}

// The kinds are told apart by "per": here "0" runs at the open, while "1" must not. The third
// timer has the right kind but is disabled, so the one expected hit covers both reasons for not
// running.
TEST_F(TimerRules, StartupTimersRunWhenTheDatabaseOpens)
{
    const int16_t startup = addTimer(QStringLiteral("started"), { { "per", "0" } });
    // A filled last run, so that the empty value after the reopen can only come from clearing it.
    gDatabase.timers[size_t(startup)].LastRun = QStringLiteral("2026-03-31 09:00:00");
    addTimer(QStringLiteral("periodic"), { { "per", "1" } });
    const int16_t off = addTimer(QStringLiteral("disabled"), { { "per", "0" } });
    // The disabled timer writes a variable of its own, so its run would show in "other" and not
    // only among the hits.
    gDatabase.timers[size_t(off)].Script = setVar(QStringLiteral("other"), QStringLiteral("ran"));
    gDatabase.timers[size_t(off)].Enabled = 0;
    // The timers were changed in memory, so the head has to be saved before the reopen reads the
    // database back.
    ASSERT_TRUE(neSaveHead(gDbHead));

    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(gDatabase.timerCount, 3);
    EXPECT_EQ(takeHits(), QStringLiteral("started"));
    EXPECT_EQ(gDatabase.timers[size_t(startup)].LastRun, QString()) << "the startup rule clears the last run";
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("other"), false, false, true), QString());
}

TEST_F(TimerRules, AClosingTimerCanKeepTheDatabaseOpen)
{
    const int16_t keep = addTimer(QStringLiteral("keep open"), { { "per", "4" } });
    // This script replaces the one that records a hit. A "cancel" of 1 is what makes the close
    // fail, and the timer was added first, so that the second one is still waiting when that
    // happens.
    gDatabase.timers[size_t(keep)].Script = setVar(QStringLiteral("cancel"), QStringLiteral("1"));
    addTimer(QStringLiteral("after it"), { { "per", "4" } });

    EXPECT_FALSE(neCloseDb());
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_EQ(takeHits(), QString()) << "no closing timer runs after the one that cancelled";

    // With the cancelling timer off, the same database closes, which shows that the refused close
    // left it usable.
    gDatabase.timers[size_t(keep)].Enabled = 0;
    EXPECT_TRUE(neCloseDb());
    EXPECT_NE(gDbClosed, 0);
}

TEST(TimerSettings, TypedIntervalsAndTimesAreReadStrictly)
{
    // An empty optional means the text is refused. Blanks around the number are dropped, so " 30 "
    // gives 30, but "10s" is not cut down to 10. 4 is too small while 5 passes, and 2147483647 is
    // the largest value an int32_t holds, so one more is refused.
    const struct {
        const char* text;
        std::optional<int32_t> seconds;
    } intervals[] = { { "5", 5 }, { " 30 ", 30 }, { "4", {} }, { "", {} }, { "abc", {} }, { "10s", {} },
        { "7.5", {} }, { "-10", {} }, { "2147483647", 2147483647 }, { "2147483648", {} } };
    for (const auto& c : intervals) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(timerSeconds(QString::fromLatin1(c.text)), c.seconds);
    }
    EXPECT_EQ(timerTimeOfDay(QStringLiteral("8:05")), QTime(8, 5));
    EXPECT_EQ(timerTimeOfDay(QStringLiteral(" 23:59:59")), QTime(23, 59, 59));
    // 24:00:00 is refused because the hours end at 23, and "12" because it has no minutes.
    for (const char* bad : { "24:00:00", "12", "noon", "" })
        EXPECT_FALSE(timerTimeOfDay(QString::fromLatin1(bad)).isValid()) << bad;
    // Days count from 0 at the left. "11" is no full week of seven marks, so its marks are dropped
    // and only day 6 is set; clearing day 0 of a full week leaves the others alone.
    EXPECT_EQ(timerWeekWithDay(QStringLiteral("11"), 6, true), QStringLiteral("0000001"));
    EXPECT_EQ(timerWeekWithDay(QStringLiteral("1111100"), 0, false), QStringLiteral("0111100"));
}

TEST(TimerSettings, DamageIsTheStoredKeysTheKindUsesThatTheEditorNeverWrites)
{
    // Only keys that the kind in "per" uses are looked at: with "1" the bad "per_time" goes
    // unreported, with "3" both the day and the time are. An unknown kind is itself the damage,
    // and an empty schedule has none.
    const struct {
        Entries params;
        QStringList damage;
    } cases[] = {
        { { { "per", "1" }, { "per_sec", "10" }, { "per_time", "bad" } }, {} },
        { { { "per", "1" }, { "per_sec", "2" } }, { QStringLiteral("per_sec = \"2\"") } },
        { { { "per", "abc" } }, { QStringLiteral("per = \"abc\"") } },
        { { { "per", "2" }, { "per_week", "11x" }, { "per_time", "7:00" } },
            { QStringLiteral("per_week = \"11x\"") } },
        { { { "per", "3" }, { "per_day", "32" }, { "per_time", "x" } },
            { QStringLiteral("per_day = \"32\""), QStringLiteral("per_time = \"x\"") } },
        { {}, {} },
    };
    for (const auto& c : cases) {
        const QString params = paramsOf(c.params);
        SCOPED_TRACE(params);
        EXPECT_EQ(timerScheduleDamage(params), c.damage);
    }
}

} // namespace
} // namespace korva
