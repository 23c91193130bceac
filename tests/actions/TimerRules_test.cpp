// The three places timers run: the main window's tick (the periodic kinds), the opening of a
// database (startup timers) and its closing (closing timers, which may keep it open); and the
// reading of what is typed into, or stored in, a timer's schedule.
#include "TimerFixture.h"

#include "actions/TimerSettings.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/UserTimers.h"
#include "platform/ui/CheckBox.h"
#include "shell/Log.h"
#include "store/DatabaseClose.h"
#include "store/HeadStream.h"
#include "support/QStringPrinting.h"

#include <optional>
#include <utility>
#include <vector>

namespace korva {
namespace {

using testing::TimerFixture;

class TimerRules : public TimerFixture {};

using Entries = std::vector<std::pair<const char*, const char*>>;

QString paramsOf(const Entries& entries)
{
    QString par;
    for (const auto& [key, value] : entries)
        ParSet(par, QString::fromUtf8(key), QString::fromUtf8(value));
    return par;
}

QStringList timerLogRows()
{
    QStringList rows;
    for (const LogRow& row : logWindowRows())
        if (row.kind == QLatin1String("timers"))
            rows << row.text;
    return rows;
}

TEST_F(TimerRules, TheDueTimeFollowsTheKind)
{
    // 2026-03-31 is a Tuesday.
    const QDateTime now = at("2026-03-31 10:00:00");
    const struct {
        const char* name;
        Entries params;
        const char* lastRun;
        const char* due;
    } cases[] = {
        {"a periodic timer that never ran is due now", {{"per", "3"}, {"per_day", "5"}}, "", "2026-03-31 10:00:00"},
        {"seconds after the last run", {{"per", "1"}, {"per_sec", "10"}}, "2026-03-31 09:59:55", "2026-03-31 10:00:05"},
        {"today is a chosen weekday", {{"per", "2"}, {"per_week", "0100000"}, {"per_time", "08:00:00"}},
            "2026-03-30 08:00:00", "2026-03-31 08:00:00"},
        {"a short weekday text leaves the day out", {{"per", "2"}, {"per_week", "1"}}, "2026-03-30 08:00:00", ""},
        {"day 31 after a January run rolls over February's end", {{"per", "3"}, {"per_day", "31"}, {"per_time", "12:00"}},
            "2026-01-31 12:00:00", "2026-03-03 12:00:00"},
        {"a monthly timer waits for its day", {{"per", "3"}, {"per_day", "30"}}, "2026-02-28 12:00:00", ""},
        {"startup", {{"per", "0"}}, "", ""},
        {"closing", {{"per", "4"}}, "", ""},
        {"an unknown kind", {{"per", "9"}}, "", ""},
        {"no kind is a startup timer", {}, "", ""},
        {"a damaged time of day is never due", {{"per", "2"}, {"per_week", "1111111"}, {"per_time", "25:99"}},
            "2026-03-30 08:00:00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimerDef timer;
        timer.Params = paramsOf(c.params);
        timer.LastRun = QString::fromLatin1(c.lastRun);
        EXPECT_EQ(userTimerNextRun(timer, now), QString::fromLatin1(c.due));
    }
}

TEST_F(TimerRules, TheTickRunsDueTimersOnceAndRecordsTheRun)
{
    const int16_t i = addTimer(QStringLiteral("every ten"), {{"per", "1"}, {"per_sec", "10"}});
    addTimer(QStringLiteral("at startup"), {{"per", "0"}});

    userTimersTick(at("2026-03-31 10:00:00"), true);
    EXPECT_EQ(takeHits(), QStringLiteral("every ten")) << "never ran: due at once; the startup timer never here";
    EXPECT_EQ(gTimers[size_t(i)].LastRun, QStringLiteral("2026-03-31 10:00:00"));
    userTimersTick(at("2026-03-31 10:00:09"), true);
    EXPECT_EQ(takeHits(), QString());
    userTimersTick(at("2026-03-31 10:00:10"), true);
    EXPECT_EQ(takeHits(), QStringLiteral("every ten"));

    // While another window is active it waits, and then runs once, not once per missed interval.
    userTimersTick(at("2026-03-31 10:01:00"), false);
    EXPECT_EQ(takeHits(), QString());
    EXPECT_EQ(gTimers[size_t(i)].LastRun, QStringLiteral("2026-03-31 10:00:10"));
    userTimersTick(at("2026-03-31 10:01:01"), true);
    EXPECT_EQ(takeHits(), QStringLiteral("every ten"));
    userTimersTick(at("2026-03-31 10:01:02"), true);
    EXPECT_EQ(takeHits(), QString());

    // "dont_check_active" runs it in the background too; a disabled timer never runs.
    ParSet(gTimers[size_t(i)].Params, QStringLiteral("dont_check_active"), QStringLiteral("1"));
    userTimersTick(at("2026-03-31 10:01:11"), false);
    EXPECT_EQ(takeHits(), QStringLiteral("every ten"));
    gTimers[size_t(i)].Enabled = 0;
    userTimersTick(at("2026-03-31 11:00:00"), true);
    EXPECT_EQ(takeHits(), QString());
}

TEST_F(TimerRules, SwitchedOffTimersAreLoggedOncePerDueTimeAndAdvance)
{
    const int16_t i = addTimer(QStringLiteral("Nightly"), {{"per", "1"}, {"per_sec", "60"}});
    for (const bool byPanel : {false, true}) {
        SCOPED_TRACE(byPanel ? "the debug panel's No Timers" : "the database's notimers");
        gTimers[size_t(i)].LastRun.clear();
        ParSet(gDbHead.Params, QStringLiteral("notimers"), byPanel ? QStringLiteral("0") : QStringLiteral("1"));
        form->DebugCheck(3)->setValue(byPanel ? 1 : 0);
        const qsizetype logged = timerLogRows().size();
        userTimersTick(at("2026-03-31 10:00:00"), true);
        userTimersTick(at("2026-03-31 10:00:30"), true);
        EXPECT_EQ(takeHits(), QString());
        EXPECT_EQ(timerLogRows().mid(logged), QStringList{QStringLiteral("Timers are off. Not executed: Nightly")});
        EXPECT_EQ(gTimers[size_t(i)].LastRun, QStringLiteral("2026-03-31 10:00:00"));
    }
    form->DebugCheck(3)->setValue(0);
}

TEST_F(TimerRules, HugeOrDamagedIntervalsNeverRunAgain)
{
    const int16_t huge = addTimer(QStringLiteral("huge"), {{"per", "1"}, {"per_sec", "1E300"}});
    const int16_t text = addTimer(QStringLiteral("text"), {{"per", "1"}, {"per_sec", "abc"}});
    for (const int16_t i : {huge, text})
        gTimers[size_t(i)].LastRun = QStringLiteral("2026-03-31 09:00:00");
    userTimersTick(at("2026-03-31 10:00:00"), true);
    userTimersTick(at("2099-12-31 10:00:00"), true);
    EXPECT_EQ(takeHits(), QString());
}

TEST_F(TimerRules, StartupTimersRunWhenTheDatabaseOpens)
{
    const int16_t startup = addTimer(QStringLiteral("started"), {{"per", "0"}});
    gTimers[size_t(startup)].LastRun = QStringLiteral("2026-03-31 09:00:00");
    addTimer(QStringLiteral("periodic"), {{"per", "1"}});
    const int16_t off = addTimer(QStringLiteral("disabled"), {{"per", "0"}});
    gTimers[size_t(off)].Script = setVar(QStringLiteral("other"), QStringLiteral("ran"));
    gTimers[size_t(off)].Enabled = 0;
    ASSERT_TRUE(neSaveHead(gDbHead));

    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(gTimerCount, 3);
    EXPECT_EQ(takeHits(), QStringLiteral("started"));
    EXPECT_EQ(gTimers[size_t(startup)].LastRun, QString()) << "the startup rule clears the last run";
    EXPECT_EQ(pvGetVarValue(gGlobalVars, QStringLiteral("other"), false, false, true), QString());
}

TEST_F(TimerRules, AClosingTimerCanKeepTheDatabaseOpen)
{
    const int16_t keep = addTimer(QStringLiteral("keep open"), {{"per", "4"}});
    gTimers[size_t(keep)].Script = setVar(QStringLiteral("cancel"), QStringLiteral("1"));
    addTimer(QStringLiteral("after it"), {{"per", "4"}});

    EXPECT_FALSE(neCloseDb());
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_EQ(takeHits(), QString()) << "no closing timer runs after the one that cancelled";

    gTimers[size_t(keep)].Enabled = 0;
    EXPECT_TRUE(neCloseDb());
    EXPECT_NE(gDbClosed, 0);
}

TEST(TimerSettings, TypedIntervalsAndTimesAreReadStrictly)
{
    const struct {
        const char* text;
        std::optional<int32_t> seconds;
    } intervals[] = {{"5", 5}, {" 30 ", 30}, {"4", {}}, {"", {}}, {"abc", {}}, {"10s", {}}, {"7.5", {}},
        {"-10", {}}, {"2147483647", 2147483647}, {"2147483648", {}}};
    for (const auto& c : intervals) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(timerSeconds(QString::fromLatin1(c.text)), c.seconds);
    }
    EXPECT_EQ(timerTimeOfDay(QStringLiteral("8:05")), QTime(8, 5));
    EXPECT_EQ(timerTimeOfDay(QStringLiteral(" 23:59:59")), QTime(23, 59, 59));
    for (const char* bad : {"24:00:00", "12", "noon", ""})
        EXPECT_FALSE(timerTimeOfDay(QString::fromLatin1(bad)).isValid()) << bad;
    EXPECT_EQ(timerWeekWithDay(QStringLiteral("11"), 6, true), QStringLiteral("0000001"));
    EXPECT_EQ(timerWeekWithDay(QStringLiteral("1111100"), 0, false), QStringLiteral("0111100"));
}

TEST(TimerSettings, DamageIsTheStoredKeysTheKindUsesThatTheEditorNeverWrites)
{
    const struct {
        Entries params;
        QStringList damage;
    } cases[] = {
        {{{"per", "1"}, {"per_sec", "10"}, {"per_time", "bad"}}, {}},
        {{{"per", "1"}, {"per_sec", "2"}}, {QStringLiteral("per_sec = \"2\"")}},
        {{{"per", "abc"}}, {QStringLiteral("per = \"abc\"")}},
        {{{"per", "2"}, {"per_week", "11x"}, {"per_time", "7:00"}}, {QStringLiteral("per_week = \"11x\"")}},
        {{{"per", "3"}, {"per_day", "32"}, {"per_time", "x"}},
            {QStringLiteral("per_day = \"32\""), QStringLiteral("per_time = \"x\"")}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const QString params = paramsOf(c.params);
        SCOPED_TRACE(params);
        EXPECT_EQ(timerScheduleDamage(params), c.damage);
    }
}

} // namespace
} // namespace korva
