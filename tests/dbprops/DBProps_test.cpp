// The database-properties window's frame: the tabs of each mode by the user's rights, the page
// switch, OK and the close box writing the head, the close box refused while a page works, and
// the help topic of each mode.
#include "DbPropsFixture.h"

#include "base/AskUserLink.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dbprops/LoginPage.h"
#include "dialogs/Help.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WriteRefusal.h"
#include "platform/ui/Button.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/UserAdmin.h"
#include "store/UsersGroups.h"
#include "support/QStringPrinting.h"

#include <QByteArray>

#include <vector>

namespace korva {
namespace {

using namespace korva::testing;
namespace driver = korva::ui::testing;

// A page of its own for the tests: counts what the window asks of it, and is busy on request.
class ProbePage final : public DbPropsPage {
public:
    explicit ProbePage(QWidget* window)
        : m_panel(new ui::PictureBox(window))
    {
    }
    ui::PictureBox* panel() const override { return m_panel; }
    void setUp(int16_t mode) override { setUpModes.push_back(mode); }
    void shown() override { ++shownCount; }
    bool busy() const override { return working; }
    void requestStop() override { ++stopRequests; }

    std::vector<int16_t> setUpModes;
    int shownCount = 0;
    int stopRequests = 0;
    bool working = false;

private:
    ui::PictureBox* m_panel;
};

class DBPropsTest : public DbPropsFixture {
protected:
    ProbePage& probe(const char* key)
    {
        auto page = std::make_unique<ProbePage>(window.get());
        ProbePage& kept = *page;
        window->setPage(QLatin1String(key), std::move(page));
        return kept;
    }
    // The users and groups with every field the window could change, the rights among them.
    static QStringList usersAndGroups()
    {
        QStringList lines;
        for (const UserDef& u : gDatabase.users)
            lines << QStringLiteral("user %1 %2 %3 %4 %5 %6")
                         .arg(u.Id)
                         .arg(u.Name, QString::number(u.GroupId), QString::number(u.Active), u.Password, u.Description);
        for (const GroupDef& g : gDatabase.groups)
            lines << QStringLiteral("group %1 %2 %3 %4 %5").arg(g.Id).arg(g.Name).arg(g.Level).arg(g.Description, g.Params);
        return lines;
    }
    // Whether the head as the file holds it contains the text.
    static bool storedHeadHolds(const QString& text) { return elementBytes(1).contains(text.toUtf8()); }
};

TEST_F(DBPropsTest, EachModeShowsItsTabsAsTheUsersRightsAllow)
{
    struct Case {
        const char* tag;
        int16_t toolbar;
        int missingRight;
        QStringList tabs;
        bool apply;
        bool tabStripShown;
        int16_t captionGroup;
    };
    const QStringList allUserTabs { "users", "login", "group" };
    const std::vector<Case> cases {
        { "1", 0, -1, allUserTabs, true, true, 400 },
        { "1", 0, 40, { "users" }, true, true, 400 },
        { "2", 0, -1, { "stat", "security", "advanced" }, false, true, 400 },
        { "2", 0, 42, { "stat", "advanced" }, false, true, 400 },
        { "3", 0, -1, { "ub" }, true, false, 1400 },
        { "3", 1, -1, { "ub" }, false, false, 1400 },
        // A tag that names no mode opens the users' mode.
        { "0", 0, -1, allUserTabs, true, true, 400 },
        { "4", 0, -1, allUserTabs, true, true, 400 },
        { "", 0, -1, allUserTabs, true, true, 400 },
        { "2.5", 0, -1, allUserTabs, true, true, 400 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        gUserRights.fill(1);
        if (c.missingRight >= 0)
            gUserRights[size_t(c.missingRight)] = 0;
        window->tbarINow = c.toolbar;
        openIn(QString::fromLatin1(c.tag), true);
        EXPECT_EQ(tabKeys(), c.tabs);
        EXPECT_EQ(window->TabStrip1->SelectedIndex(), 1);
        EXPECT_EQ(window->ApplyButt->isEnabled(), c.apply);
        EXPECT_EQ(window->TabStrip1->isVisible(), c.tabStripShown);
        EXPECT_EQ(window->Caption(), txGetText(c.captionGroup, 0));
        EXPECT_EQ(window->mode(), int16_t(window->Tag().toInt()));
        EXPECT_TRUE(window->Tag() == QLatin1String("1") || window->Tag() == QLatin1String(c.tag))
            << "a tag naming no mode becomes 1";
        window->Hide();
    }
    EXPECT_EQ(txGetText(2440, 0), window->TabStrip1->TabCaption(1)) << "the last opening's first tab";
}

TEST_F(DBPropsTest, EveryPageIsSetUpAtEveryOpeningAndOnlyTheSelectedTabsPanelShows)
{
    ProbePage& advanced = probe("advanced");
    ProbePage& stat = probe("stat");
    openIn(QStringLiteral("2"), true);
    openIn(QStringLiteral("3"), true);
    EXPECT_EQ(stat.setUpModes, (std::vector<int16_t> { 2, 3 }));
    openIn(QStringLiteral("2"), true);
    EXPECT_TRUE(stat.panel()->isVisible()) << "the first tab shows when the set-up ends";
    EXPECT_EQ(stat.shownCount, 2);

    selectTab(QStringLiteral("security"));
    EXPECT_FALSE(stat.panel()->isVisible());
    ASSERT_NE(window->page(QStringLiteral("security")), nullptr);
    EXPECT_TRUE(window->page(QStringLiteral("security"))->panel()->isVisible());
    selectTab(QStringLiteral("advanced"));
    selectTab(QStringLiteral("stat"));
    selectTab(QStringLiteral("advanced"));
    EXPECT_EQ(advanced.shownCount, 2) << "the page is told each time its tab is selected";
    EXPECT_TRUE(advanced.panel()->isVisible());
    EXPECT_FALSE(stat.panel()->isVisible());
}

TEST_F(DBPropsTest, ATabWhosePageIsMissingShowsNoPanel)
{
    openIn(QStringLiteral("2"), true);
    window->TabStrip1->AddTab(QStringLiteral("Elsewhere"), QStringLiteral("elsewhere"));
    ASSERT_EQ(window->page(QStringLiteral("elsewhere")), nullptr);
    selectTab(QStringLiteral("elsewhere"));
    for (QWidget* panel : window->findChildren<ui::PictureBox*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(panel->isVisible()) << panel->objectName().toStdString();
}

TEST_F(DBPropsTest, OpeningInAnyModeGivesTheBackupItsFirstIntervalAndOkWritesTheHead)
{
    ParSet(gDbHead.Params, QStringLiteral("rbackup_time"), QString());
    ParSet(gDbHead.Params, QStringLiteral("rbackup_folder"), QString());
    for (const char* tag : { "1", "2", "3" }) {
        SCOPED_TRACE(tag);
        ParSet(gDbHead.Params, QStringLiteral("rbackup_time"), QString());
        openIn(QString::fromLatin1(tag));
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("rbackup_time")), QStringLiteral("60"));
        EXPECT_FALSE(ParGet(gDbHead.Params, QStringLiteral("rbackup_folder")).isEmpty());
    }
    EXPECT_FALSE(storedHeadHolds(QStringLiteral("rbackup_time"))) << "nothing is written before OK";
    window->Show(false, nullptr);
    driver::click(window->OkButt);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(storedHeadHolds(QStringLiteral("rbackup_time")));
}

TEST_F(DBPropsTest, OkInTheUsersModeWritesWhatThePagesChanged)
{
    openIn(QStringLiteral("1"), true);
    auto* login = dynamic_cast<LoginPage*>(window->page(QStringLiteral("login")));
    ASSERT_NE(login, nullptr);
    selectTab(QStringLiteral("login"));
    login->lText(0)->setText(QStringLiteral("Good morning, stock room"));
    EXPECT_FALSE(storedHeadHolds(QStringLiteral("Good morning, stock room")));
    driver::click(window->OkButt);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(storedHeadHolds(QStringLiteral("Good morning, stock room")));
}

TEST_F(DBPropsTest, TheCloseBoxWritesTheHeadButIsRefusedWhileAPageWorks)
{
    ProbePage& stat = probe("stat");
    openIn(QStringLiteral("2"), true);
    ParSet(gDbHead.Params, QStringLiteral("probe_setting"), QStringLiteral("kept"));
    stat.working = true;
    window->close();
    EXPECT_TRUE(window->isVisible()) << "the close is refused while the work runs";
    EXPECT_EQ(stat.stopRequests, 1) << "and the work is asked to stop";
    EXPECT_FALSE(storedHeadHolds(QStringLiteral("probe_setting")));

    stat.working = false;
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stat.stopRequests, 1);
    EXPECT_TRUE(storedHeadHolds(QStringLiteral("probe_setting")));
}

// A user added in the window is in memory only until the head is written: a write the file
// refuses (told once) keeps the window open with the change, at OK and at the close box alike,
// so that it is stored when the file takes writes again.
TEST_F(DBPropsTest, AWriteTheFileRefusesKeepsTheWindowOpenWithItsChanges)
{
    openIn(QStringLiteral("1"), true);
    int32_t added = -1;
    ASSERT_EQ(adminAddUser(0, added), AdminResult::Done);
    const QStringList changed = usersAndGroups();
    engine::refuseWrites(1, true);
    driver::click(window->OkButt);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(takeMessages().size(), 1);
    window->close();
    EXPECT_TRUE(window->isVisible()) << "closed, the new user would be in memory only";
    EXPECT_EQ(takeMessages().size(), 1);
    engine::refuseWrites(0, false);
    window->close();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(usersAndGroups(), changed) << "as the file holds them";
}

// A window whose users page this opening never filled (the toolbar editor, the maintenance
// pages) has empty or stale boxes there: closing it judges none of them.
TEST_F(DBPropsTest, ClosingAnyModeLeavesUsersGroupsAndRightsAsTheyWere)
{
    const QStringList before = usersAndGroups();
    for (const bool closeBox : { false, true }) {
        for (const char* tag : { "3", "2", "1" }) {
            SCOPED_TRACE(std::string(tag) + (closeBox ? " close box" : " OK"));
            window = std::make_unique<DBProps>();
            openIn(QString::fromLatin1(tag), true);
            if (closeBox)
                window->close();
            else
                driver::click(window->OkButt);
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(usersAndGroups(), before);
            EXPECT_EQ(takeMessages(), QStringList());
        }
    }
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(usersAndGroups(), before) << "as the file holds them";

    // A users page filled by an earlier opening still shows the name the user had then.
    window = std::make_unique<DBProps>();
    openIn(QStringLiteral("1"), true);
    window->Hide();
    ASSERT_EQ(adminRenameUser(0, QStringLiteral("Chief")), AdminResult::Done);
    openIn(QStringLiteral("3"), true);
    driver::click(window->OkButt);
    EXPECT_EQ(gDatabase.users[0].Name, QStringLiteral("Chief"));
}

// The opening of a file the last session did not close said so; closing the window, however
// often, says nothing more and still writes the head.
TEST_F(DBPropsTest, TheCloseBoxAfterAnUncleanEndWarnsNoMore)
{
    // Every message box the program shows, also those that bypass the message setting.
    struct Shown final : AskUserLink {
        int32_t showMessage(const QString& prompt, int32_t buttons, const QString& title) override
        {
            prompts << prompt;
            return AskUserLink::showMessage(prompt, buttons, title);
        }
        QStringList prompts;
    } shown;
    setAskUserLink(&shown);
    gDatabase.engineOpenStatus = engine::OpenStatus::NotClosed;
    for (const char* tag : { "3", "3", "2" }) {
        SCOPED_TRACE(tag);
        ParSet(gDbHead.Params, QStringLiteral("probe_setting"), QString::fromLatin1(tag));
        openIn(QString::fromLatin1(tag), true);
        window->close();
        EXPECT_FALSE(window->isVisible());
    }
    setAskUserLink(nullptr);
    EXPECT_EQ(shown.prompts, QStringList());
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(storedHeadHolds(QStringLiteral("probe_setting")));
}

// Apply reads the user's rights again from the group (mode 1); OK in mode 2, where Apply is
// disabled, does not.
TEST_F(DBPropsTest, ApplyReadsTheRightsAgainOnlyWhereItIsEnabled)
{
    ProbePage& login = probe("login");
    openIn(QStringLiteral("2"), true);
    gUserRights[7] = 0;
    driver::click(window->OkButt);
    EXPECT_EQ(gUserRights[7], 0);
    EXPECT_EQ(login.setUpModes, (std::vector<int16_t> { 2 }));

    openIn(QStringLiteral("1"), true);
    driver::click(window->ApplyButt);
    EXPECT_EQ(gUserRights[7], 1) << "the administrator's group grants it";
    EXPECT_TRUE(window->isVisible()) << "Apply keeps the window open";
}

TEST_F(DBPropsTest, HelpOpensTheTopicOfTheMode)
{
    QStringList topics;
    setHelpViewer([&topics](const HelpRequest& request) { topics << request.topic; });
    for (const char* tag : { "1", "2", "3" }) {
        openIn(QString::fromLatin1(tag), true);
        driver::click(window->HelpButt);
        window->Hide();
    }
    setHelpViewer({});
    EXPECT_EQ(topics, (QStringList { "users.htm", "dbprops.htm", "toolbar.htm" }));
}

TEST_F(DBPropsTest, ScreenshotsOfEachMode)
{
    openIn(QStringLiteral("1"), true);
    EXPECT_EQ(window->OkButt->Caption(), txGetText(3, 0));
    shoot(window.get(), "dbprops-mode1-users.png");
    window->Hide();
    openIn(QStringLiteral("2"), true);
    shoot(window.get(), "dbprops-mode2-stat.png");
    window->Hide();
    openIn(QStringLiteral("3"), true);
    shoot(window.get(), "dbprops-mode3-toolbar.png");
}

} // namespace
} // namespace korva
