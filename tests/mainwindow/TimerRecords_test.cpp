// What a periodic timer leaves on the record the main window shows: the edit it began is saved
// and released, a failure it repeats every period is said once, and the shown record stays the
// timers' record once the database is shared.
#include "forms/MainRecordFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ScriptErrorNotice.h"
#include "mainwindow/Notifications.h"
#include "mainwindow/UserTimers.h"
#include "net/ShareServer.h"
#include "store/ActionLine.h"
#include "store/NetMode.h"
#include "store/RecordLocks.h"
#include "store/Timers.h"

namespace korva::testing {
namespace {

class TimerRecords : public MainRecordFixture {
protected:
    void SetUp() override
    {
        MainRecordFixture::SetUp();
        pvLoadActionCommands();
    }
    void TearDown() override
    {
        gDatabase.timers.clear();
        gDatabase.timerCount = 0;
        setActionCommands({});
        MainRecordFixture::TearDown();
    }

    // A timer every 30 seconds that writes the text into the field of the record it runs on.
    void addSettingTimer(int32_t fieldId, const QString& text)
    {
        TimerDef timer;
        timer.Id = 1;
        timer.Name = QStringLiteral("stamp");
        timer.Enabled = -1;
        timer.Params = params({ { "per", "1" }, { "per_sec", "30" } });
        timer.Script = pvBuildActionLine(ActionLine {
            QStringLiteral("textformula"), { QStringLiteral("%1 %2").arg(fieldId).arg(formId), text } });
        gDatabase.timers = { timer };
        gDatabase.timerCount = 1;
    }

    // Runs the tick of each of the next periods, 30 seconds apart.
    void runPeriods(int periods)
    {
        for (int i = 0; i < periods; ++i) {
            userTimersTick(m_now, true);
            m_now = m_now.addSecs(30);
        }
    }

private:
    QDateTime m_now { QDate(2026, 12, 16), QTime(10, 0) };
};

TEST_F(TimerRecords, TheEditATimerBeganIsSavedAndReleasedAndTheUsersOwnEditStaysOpen)
{
    addSettingTimer(size, QStringLiteral("XL"));
    runPeriods(1);
    EXPECT_EQ(stored(hammer, size), QStringLiteral("XL"));
    EXPECT_FALSE(neRecBeingChanged(hammer));
    EXPECT_EQ(neRecordLockHolder(hammer), -1);
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);

    // An edit the user began is the user's to end: the timer's change joins it.
    edit(note, QStringLiteral("iron"));
    addSettingTimer(size, QStringLiteral("XXL"));
    runPeriods(1);
    EXPECT_TRUE(neRecBeingChanged(hammer));
    EXPECT_EQ(stored(hammer, note), QStringLiteral("steel"));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, size), QStringLiteral("XXL"));
}

TEST_F(TimerRecords, ATimerTheUsersRightsCannotRunIsSaidOnceAndLoggedEachPeriod)
{
    loginAdministrator({ { 3, QStringLiteral("Readers"), 1, {}, {} } }, { { 3, "Rita", 3 } });
    loginAs(1);
    addSettingTimer(size, QStringLiteral("XL"));
    const int32_t notified = notifyCount();
    const int32_t errors = scriptErrorNotice().count;
    runPeriods(3);
    EXPECT_EQ(notifyCount() - notified, 1);
    EXPECT_EQ(scriptErrorNotice().count - errors, 3);

    // A run that succeeds ends the silence: the next failure is said again.
    loginAs(0);
    EXPECT_EQ(stored(hammer, size), QStringLiteral("L"));
    runPeriods(1);
    EXPECT_EQ(stored(hammer, size), QStringLiteral("XL"));
    loginAs(1);
    runPeriods(1);
    EXPECT_EQ(notifyCount() - notified, 2);
}

TEST_F(TimerRecords, SharingKeepsTheShownRecordTheTimersRecord)
{
    addSettingTimer(size, QStringLiteral("XL"));
    ASSERT_TRUE(netShareStart(21900)); // a port no other test program shares on
    ASSERT_EQ(gNetMode, 1);
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
    const int32_t errors = scriptErrorNotice().count;
    runPeriods(1);
    EXPECT_EQ(scriptErrorNotice().count, errors);
    EXPECT_EQ(stored(hammer, size), QStringLiteral("XL"));
    EXPECT_FALSE(neRecBeingChanged(hammer));
    netShareStop();
}

} // namespace
} // namespace korva::testing
