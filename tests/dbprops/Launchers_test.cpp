// Opening the database-properties window from the program: the administrator's modes, the
// toolbar editor's right, and a user without full rights refused.
#include "DbPropsFixture.h"

#include "base/LanguageTexts.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "platform/ui/Button.h"
#include "store/Database.h"
#include "store/UsersGroups.h"
#include "support/QStringPrinting.h"

namespace korva {
namespace {

using namespace korva::testing;
namespace driver = korva::ui::testing;

// Runs the launchers against real modal windows: a test queues an answer with answerWithOk, then
// calls the launcher, and the queued answer reads the window and closes it. The refusal tests
// queue no answer and expect no problem from the driver.
class LaunchersTest : public DbPropsFixture {
protected:
    // Answers the next window: it must be the properties window; its tabs are kept and OK pressed.
    void answerWithOk(QStringList& tabs, int16_t& toolbar)
    {
        // Must be queued before the launcher is called. The lambda holds references, so the
        // caller's tabs and toolbar have to outlive the window.
        driver::answerNextModal([&tabs, &toolbar](QWidget* w) {
            auto* props = qobject_cast<DBProps*>(w);
            ASSERT_NE(props, nullptr);
            // Tab numbers start at 1, so the last one equals TabCount().
            for (int i = 1; i <= props->TabStrip1->TabCount(); ++i)
                tabs << props->TabStrip1->TabKey(i);
            toolbar = props->tbarINow;
            driver::click(props->OkButt);
        });
    }
    static void loginClerk()
    {
        gDatabase.groups.push_back({ 50, QStringLiteral("Staff"), 2, {}, {} });
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
        addUser(50, QStringLiteral("Clerk"), 50);
        loginAs(int32_t(gDatabase.users.size()) - 1);
        // With each right granted, a refusal can't come from an entry of gUserRights, such as the
        // one TheToolbarEditorNeedsItsRight clears.
        gUserRights.fill(1);
    }
};

TEST_F(LaunchersTest, TheAdministratorOpensEachModeAndTheWindowIsUnloadedAfterwards)
{
    QStringList tabs;
    // Starts at a value neither launcher call passes, so the 1 expected below must come from the
    // window.
    int16_t toolbar = -1;
    answerWithOk(tabs, toolbar);
    pvShowDatabaseProps(2);
    EXPECT_EQ(tabs, (QStringList { "stat", "security", "advanced" }));
    EXPECT_FALSE(dbPropsWindow().isLoaded());

    // answerWithOk appends, so the first window's tabs have to go first.
    tabs.clear();
    answerWithOk(tabs, toolbar);
    pvEditToolbar(1, 0);
    EXPECT_EQ(tabs, QStringList { QStringLiteral("ub") });
    EXPECT_EQ(toolbar, 1);
    EXPECT_FALSE(dbPropsWindow().isLoaded());
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(LaunchersTest, AUserWithoutFullRightsIsRefusedWithoutAWindow)
{
    loginClerk();
    // Drops what the setup and login may have said, so the two messages counted below belong to
    // the two launchers.
    takeMessages();
    pvShowDatabaseProps(1);
    pvEditToolbar(0, 0);
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no window showed";
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], txGetText(2548, 0));
}

TEST_F(LaunchersTest, TheToolbarEditorNeedsItsRight)
{
    gUserRights[30] = 0;
    pvEditToolbar(0, 0);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

} // namespace
} // namespace korva
