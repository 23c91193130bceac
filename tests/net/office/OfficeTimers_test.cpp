// The office's timers: a timer that sets a field every 30 seconds, on the server's copy and on a
// client's, leaves the record free for everybody; a reader's timer that may not change the
// record is said once.
#include "OfficeFixture.h"

#include "store/ActionLine.h"
#include "store/Timers.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

// Adds one timer to the office that the base fixture sets up, and drives it with times sent to the
// peers, so no test waits for a real 30 seconds.
class OfficeTimers : public OfficeFixture {
protected:
    OfficeTimers()
        : OfficeFixture(21800, 21849)
    {
    }

    // Sets the timer list and its count together, and keeps the field's id so that the tests read
    // back the very field the timer writes.
    void furnish() override
    {
        field = formAt(0).MainFieldId;
        TimerDef timer;
        timer.Id = 1;
        timer.Name = QStringLiteral("stamp");
        timer.Enabled = -1;
        // The 30 here has to agree with the step in runPeriods, which counts on each tick being
        // due.
        timer.Params = params({ { "per", "1" }, { "per_sec", "30" } });
        // The first argument is the field and form ids in one string, parted by a space; the
        // second is the text written. No record is named, so the tests show one first.
        timer.Script = pvBuildActionLine(ActionLine { QStringLiteral("textformula"),
            { QStringLiteral("%1 %2").arg(field).arg(formAt(0).Id), QStringLiteral("stamped") } });
        gDatabase.timers = { timer };
        gDatabase.timerCount = 1;
    }

    // The ticks of the periods from 10:00:00 on, 30 seconds apart.
    static void runPeriods(PeerProcess& peer, int periods)
    {
        // Three periods tick at 10:00:00, 10:00:30 and 10:01:00. A failed ASSERT leaves only this
        // helper, not the test that called it.
        const QDateTime start(QDate(2026, 12, 16), QTime(10, 0));
        for (int i = 0; i < periods; ++i)
            ASSERT_EQ(peer.ask(QStringLiteral("tick ")
                          + start.addSecs(30 * i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                QStringLiteral("ok"));
    }

    int32_t field = 0; // the form's main field, which the timer sets
};

TEST_F(OfficeTimers, ATimersChangeIsSavedAndItsRecordFreeOnEveryCopy)
{
    PeerProcess& eddie = client(QStringLiteral("Eddie"), QStringLiteral("eddie"));
    PeerProcess& rita = client(QStringLiteral("Rita"), QStringLiteral("rita"));
    // Each case has its own record, so a stamp left by the first cannot satisfy the second.
    const struct {
        const char* copy;
        PeerProcess* peer;
        int32_t record;
    } cases[] = { { "the server's", server.get(), record }, { "a client's", &eddie, other } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        ASSERT_EQ(c.peer->ask(QStringLiteral("show %1").arg(c.record)), QStringLiteral("ok"));
        runPeriods(*c.peer, 1);
        const QString free = QStringLiteral("ok -1");
        // Polled, because the other copies learn of the release over the connection, some time
        // after the tick was answered.
        for (PeerProcess* copy : { server.get(), &eddie, &rita })
            EXPECT_EQ(askUntil(*copy, QStringLiteral("holder %1").arg(c.record), free), free);
        EXPECT_EQ(
            server->ask(QStringLiteral("get %1 %2").arg(c.record).arg(field)), QStringLiteral("ok stamped"));
        // Rita runs the timer in neither case, so the value in her cache must have come from
        // another copy.
        EXPECT_EQ(askUntil(rita, QStringLiteral("cached %1 %2").arg(c.record).arg(field),
                      QStringLiteral("ok stamped")),
            QStringLiteral("ok stamped"));
    }
}

TEST_F(OfficeTimers, AReadersTimerThatMayNotChangeTheRecordIsSaidOnce)
{
    PeerProcess& rita = client(QStringLiteral("Rita"), QStringLiteral("rita"));
    ASSERT_EQ(rita.ask(QStringLiteral("watchlog")), QStringLiteral("ok"));
    ASSERT_EQ(rita.ask(QStringLiteral("show %1").arg(record)), QStringLiteral("ok"));
    runPeriods(rita, 3);
    // Three ticks fail: the log gets a row for each, while the user is told of one problem.
    EXPECT_EQ(rita.ask(QStringLiteral("problems")), QStringLiteral("ok 1"));
    EXPECT_EQ(rita.ask(QStringLiteral("logged error")).count(QStringLiteral("Script error")), 3);
    // The refused runs leave no holder behind and the field still empty, hence "ok" with no value
    // after it.
    EXPECT_EQ(server->ask(QStringLiteral("holder %1").arg(record)), QStringLiteral("ok -1"));
    EXPECT_EQ(server->ask(QStringLiteral("get %1 %2").arg(record).arg(field)), QStringLiteral("ok"));
}

} // namespace
} // namespace korva::testing
