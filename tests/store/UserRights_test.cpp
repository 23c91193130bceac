// Lookups of users and groups, the rights of the logged-in user, folder visibility, group
// restrictions and the activity log.
#include "support/DatabaseFixture.h"

#include "store/ActivityLog.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/UserLookup.h"
#include "store/UserRights.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// loginAs takes the index of a user in gDatabase.users, not the user id, so the order of the
// addUser calls matters. Index 1 (Fay) has full rights and index 4 (Lost) has a group id that no
// group carries. A user added in the middle would shift the numbers used in the tests.
class UserRights : public DatabaseFixture {
protected:
    UserRights()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Groups are set before the users, since addUser links users to the groups present at that
        // moment. Ids 7 and 17 share a digit, which tells a match of the whole id from a match of
        // text.
        setGroups({{1, "One", 2, {}, params({{"ability0", "1"}, {"ability5", "1"}, {"ability99", "1"}, {"ability100", "1"}})},
            {2, "Full", 3, {}, {}}, {3, "Three", 2, {}, {}}, {7, "Seven", 2, {}, {}}, {17, "Seventeen", 1, {}, {}}});
        addUser(10, QStringLiteral("Una"), 1);
        addUser(20, QStringLiteral("Fay"), 2);
        addUser(70, QStringLiteral("Sev"), 7);
        addUser(170, QStringLiteral("Sam"), 17);
        addUser(99, QStringLiteral("Lost"), 42);
    }
};

TEST_F(UserRights, LookupsFindTheFirstMatchAndSkipUnknownIds)
{
    EXPECT_EQ(neGroupIndex(7), 3);
    EXPECT_EQ(neGroupIndex(8), -1);
    EXPECT_EQ(neUserIndex(170), 3);
    EXPECT_EQ(neUserIndex(0), -1);
    // Names follow the order of the ids in the text, not of the groups: 3 gives Three, 99 is
    // skipped without a stray comma, 1 gives One.
    EXPECT_EQ(neGroupNames(QStringLiteral("3 99 1")), QStringLiteral("Three, One"));
    EXPECT_EQ(neGroupNames(QStringLiteral("99")), QString());
    EXPECT_EQ(neGroupNames(QString()), QString());
    // The user of a missing group is linked to none.
    EXPECT_EQ(gDatabase.users[4].GroupIndex, -1);
}

TEST_F(UserRights, RightsComeFromTheGroupsAbilitySettings)
{
    loginAs(0);
    neLoadAbilities();
    EXPECT_EQ(gUserRights[0], 1);
    EXPECT_EQ(gUserRights[5], 1);
    EXPECT_EQ(gUserRights[6], 0);
    EXPECT_EQ(gUserRights[99], 1);
    EXPECT_EQ(gUserRights[100], 0); // never granted
    // Sev's group has no abilities, so this load must set rights 0 and 5 back to 0, not just add
    // to what Una's load left.
    loginAs(2);
    neLoadAbilities();
    EXPECT_EQ(gUserRights[0], 0);
    EXPECT_EQ(gUserRights[5], 0);
}

TEST_F(UserRights, OnlyFullRightsOrNoDatabaseMakeAnAdministrator)
{
    loginAs(-1);
    EXPECT_FALSE(neIsAdmin(false)); // a database with users, nobody logged in
    // With the database closed the check passes even for user index -1. The flag returns to 0 so
    // that the cases below depend on the group.
    gDbClosed = -1;
    EXPECT_TRUE(neIsAdmin(true));
    gDbClosed = 0;
    loginAs(1);
    EXPECT_TRUE(neIsAdmin(true));
    loginAs(0);
    EXPECT_FALSE(neIsAdmin(false));
    // Passing checks leave no message, and neither does a refusal when the argument is false; only
    // the refusal with true reports one.
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_FALSE(neIsAdmin(true));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Only an administrator can do this.")});
    loginAs(4); // group missing
    EXPECT_FALSE(neIsAdmin(false));
}

TEST_F(UserRights, FolderVisibilityFollowsTheHideSettings)
{
    const struct {
        const char* name;
        const char* hideSdk;
        const char* hide;
        int32_t user;
        bool visible;
    } cases[] = {
        {"hidden from everybody, full rights too", "1", "", 1, false},
        {"hidden from everybody", "1", "", 0, false},
        {"a listed group", "", "12 7", 2, false},
        {"a group not listed", "", "12 7", 0, true},
        {"a group whose id holds a listed one", "", "12 7", 3, true},
        {"full rights see what is hidden from their group", "", "2", 1, true},
        {"no hide settings", "", "", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FolderInfo folder;
        // The ids in !hide are compared whole: "12 7" hides the folder from group 7 but not from
        // group 17.
        folder.Params = params({{"root_hide_sdk", c.hideSdk}, {"!hide", c.hide}});
        loginAs(c.user);
        EXPECT_EQ(neRootVisible(folder), c.visible);
    }
}

TEST_F(UserRights, ObjectsRestrictedToGroupsPassOnlyThoseGroups)
{
    const QString onlyNobody = params({{"only_for_groups", "1"}, {"groups", ""}});
    const QString onlySeven = params({{"only_for_groups", "1"}, {"groups", "3 7"}});
    // The list names group 3, yet Sam of group 17 passes, because the list counts only while
    // only_for_groups is 1.
    const QString everybody = params({{"only_for_groups", "0"}, {"groups", "3"}});
    const struct {
        const char* name;
        QString params;
        int32_t user;
        bool ignoreFullRights;
        bool allowed;
    } cases[] = {
        {"no groups listed: refused", onlyNobody, 0, false, false},
        {"no groups listed: full rights pass", onlyNobody, 1, false, true},
        {"no groups listed: full rights refused when ignored", onlyNobody, 1, true, false},
        {"a listed group", onlySeven, 2, false, true},
        {"a group whose id holds a listed one", onlySeven, 3, false, false},
        {"not restricted", everybody, 3, true, true},
        {"nothing set", QString(), 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loginAs(c.user);
        EXPECT_EQ(neAllowedForGroups(c.params, c.ignoreFullRights), c.allowed);
    }
}

TEST_F(UserRights, TheActivityLogGainsALinePerEntryAndDropsItsOldestLinesWhenFull)
{
    neLogActivity(2, QStringLiteral("Database opened"));
    neLogActivity(1, QStringLiteral("Database closed"));
    const QString log = ParGet(gDbHead.Params, QStringLiteral("alog"));
    const QRegularExpression line(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\t(\\w+) \\t(.+)$"));
    const QStringList lines = log.split(QStringLiteral("\r\n"));
    // Each entry ends with CR LF, so two entries split into three parts, the last one empty.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], QString());
    const auto first = line.match(lines[0]);
    ASSERT_TRUE(first.hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(first.captured(1), QStringLiteral("Sev"));
    EXPECT_EQ(first.captured(2), QStringLiteral("Database opened"));
    EXPECT_EQ(line.match(lines[1]).captured(1), QStringLiteral("Fay"));

    // Each text fills about a third of the limit and its line adds time, name and line end, so
    // three such lines cannot fit. After four entries at most two remain, and the short lines are
    // gone.
    const QString longText(activityLogLimit / 3, u'x');
    for (int i = 0; i < 4; ++i)
        neLogActivity(0, longText + QString::number(i));
    const QString full = ParGet(gDbHead.Params, QStringLiteral("alog"));
    EXPECT_LE(full.size(), activityLogLimit);
    EXPECT_TRUE(full.endsWith(longText + QStringLiteral("3\r\n")));
    EXPECT_FALSE(full.contains(QStringLiteral("Database opened")));
    // The oldest line left still starts with its time and name, so trimming drops whole lines and
    // does not cut into one.
    EXPECT_TRUE(line.match(full.section(QStringLiteral("\r\n"), 0, 0)).hasMatch());
}

} // namespace
