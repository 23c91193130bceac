// The advanced page: the warning each time the tab is chosen, the database version, the
// switches of timers and messages, and the real-time update option.
#include "MaintenanceFixture.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "store/Database.h"
#include "store/Timers.h"

#include <QDir>

namespace korva {
namespace {

namespace driver = ui::testing;

// Helpers for tests that click on the page and then compare two things: what the labels show and
// what was written to the database parameters.
class AdvancedPage : public testing::MaintenanceFixture {
protected:
    static ui::Label* statusLab(int index)
    {
        return driver::find<ui::Label>(QStringLiteral("DBProps.StatusLab(%1)").arg(index));
    }
    // Reads the stored parameter and not the control, so a click that only changes the display
    // does not pass.
    static QString option(const char* key) { return ParGet(gDbHead.Params, QString::fromLatin1(key)); }
};

TEST_F(AdvancedPage, WarnsEachTimeTheTabIsChosenNotOnEveryActivation)
{
    // takeMessages hands over the collected messages and empties the list, so each check sees only
    // what came since the previous one. The warning is due once per showing of the panel: calling
    // shown() again without a hide in between must stay silent.
    DBProps window;
    DbPropsPage& page = openPage(window, QStringLiteral("advanced"));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(437, 1) });
    page.shown(); // the window activated again
    EXPECT_TRUE(takeMessages().isEmpty());
    page.panel()->hide(); // another tab, then this one again
    page.panel()->show();
    page.shown();
    EXPECT_EQ(takeMessages(), QStringList { txGetText(437, 1) });
}

TEST_F(AdvancedPage, ShowsTheVersionAndWritesTheRealTimeUpdateOptionOnlyWhenClicked)
{
    ParSet(gDbHead.Params, QStringLiteral("update_ver"), QStringLiteral("2.14"));
    ParSet(gDbHead.Params, QStringLiteral("norealtimeupdate"), QStringLiteral("1"));
    DBProps window;
    openPage(window, QStringLiteral("advanced"));
    EXPECT_EQ(driver::find<ui::Label>(QStringLiteral("DBProps.DBVerLab"))->Caption(), QStringLiteral("2.14"));
    auto* check = driver::find<ui::CheckBox>(QStringLiteral("DBProps.NoAutoUpdateCheck"));
    // The box is ticked when the option is "1", meaning that real-time updates are off. Each click
    // writes the opposite value at once, without waiting for OK.
    EXPECT_EQ(check->Value(), 1);
    driver::click(check);
    EXPECT_EQ(option("norealtimeupdate"), QStringLiteral("0"));
    driver::click(check);
    EXPECT_EQ(option("norealtimeupdate"), QStringLiteral("1"));

    // Filling the box from a database without the option writes nothing.
    ParSet(gDbHead.Params, QStringLiteral("norealtimeupdate"), QString());
    // The whole parameter text is compared, so a write to any other option while the page is being
    // filled would be noticed too.
    const QString before = gDbHead.Params;
    window.page(QStringLiteral("advanced"))->setUp(2);
    EXPECT_EQ(gDbHead.Params, before);
}

TEST_F(AdvancedPage, TheTimerSwitchTogglesAndTheLabelCountsRunningTimers)
{
    // Only the first of the three timers counts as running: the second is disabled and the third
    // has a period of 0. That is why the label ends in "1" below. The list is global, so timers
    // left by earlier code are cleared first.
    gDatabase.timers.clear();
    for (const auto& [enabled, period] : { std::pair { -1, "5" }, std::pair { 0, "5" }, std::pair { -1, "0" } }) {
        TimerDef timer;
        timer.Enabled = int16_t(enabled);
        timer.Params = testing::params({ { "per", period } });
        gDatabase.timers.push_back(timer);
    }
    ParSet(gDbHead.Params, QStringLiteral("notimers"), QStringLiteral("0"));
    DBProps window;
    openPage(window, QStringLiteral("advanced"));
    EXPECT_EQ(statusLab(2)->Caption(), txGetText(2802, 0) + QStringLiteral("1"));
    EXPECT_EQ(statusLab(2)->ForeColor(), ui::rgb(0, 0, 255));
    // The click turns the option to "1"; the label then replaces the count with a fixed text and
    // goes from blue to red. The second click restores "0".
    driver::click(statusLab(2));
    EXPECT_EQ(option("notimers"), QStringLiteral("1"));
    EXPECT_EQ(statusLab(2)->Caption(), txGetText(2802, 0) + txGetText(2802, 1));
    EXPECT_EQ(statusLab(2)->ForeColor(), ui::rgb(255, 0, 0));
    driver::click(statusLab(2));
    EXPECT_EQ(option("notimers"), QStringLiteral("0"));
    gDatabase.timers.clear();
    // The label is worked out when the page is shown, so the panel is hidden and shown again after
    // the list was emptied. The switch is still on at this point; the grey comes from having no
    // timers.
    window.page(QStringLiteral("advanced"))->panel()->hide();
    window.page(QStringLiteral("advanced"))->panel()->show();
    window.page(QStringLiteral("advanced"))->shown();
    EXPECT_EQ(statusLab(2)->ForeColor(), ui::rgb(150, 150, 150));
}

TEST_F(AdvancedPage, TheMessageSwitchCyclesAndTellsWhenMessagesGoOff)
{
    ParSet(gDbHead.Params, QStringLiteral("update_ver"), QStringLiteral("3.0.2"));
    DBProps window;
    openPage(window, QStringLiteral("advanced"));
    // Starts the cycle from a known value. Three clicks then lead through 1 and 2 back to 0.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    QString notice;
    // The answer is prepared before the click because the notice comes up while the click is being
    // handled. It is prepared once only, so a notice on a later click would be left unanswered and
    // turn up in takeProblems.
    testing::answerMessage(&notice);
    driver::click(statusLab(3));
    EXPECT_EQ(option("nomessages"), QStringLiteral("1"));
    EXPECT_EQ(notice, txGetText(2806, 0));
    EXPECT_EQ(statusLab(3)->Caption(), txGetText(2804, 1));
    EXPECT_EQ(statusLab(3)->ForeColor(), ui::rgb(255, 0, 0));
    driver::click(statusLab(3));
    EXPECT_EQ(option("nomessages"), QStringLiteral("2"));
    EXPECT_EQ(statusLab(3)->Caption(), txGetText(2804, 2));
    driver::click(statusLab(3));
    EXPECT_EQ(option("nomessages"), QStringLiteral("0"));
    EXPECT_EQ(statusLab(3)->Caption(), txGetText(2804, 0));
    EXPECT_EQ(statusLab(3)->ForeColor(), ui::rgb(0, 0, 255));
    EXPECT_EQ(driver::takeProblems(), QStringList()) << "one notice, after the click that switched messages off";

    const QString shots = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    // Taken after the full cycle, so the picture shows the message switch back in its first state.
    EXPECT_FALSE(driver::screenshot(&window, shots + QStringLiteral("/advanced-page.png")).isEmpty());
}

} // namespace
} // namespace korva
