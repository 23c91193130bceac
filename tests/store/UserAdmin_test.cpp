// The checked changes of users, groups and rights, on a database made as the program makes one:
// groups "Administrators" (id 1, full rights) and "Users" (id 2), users "Administrator" (id 1,
// logged in), "User 1" and "User 2" (ids 2 and 3, in "Users").

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/PasswordVerifier.h"
#include "store/UserAdmin.h"
#include "store/UserRights.h"
#include "support/DatabaseFixture.h"

#include <functional>

using namespace korva;
using namespace korva::testing;

namespace {

// The admin functions take places in the lists, not ids: user 1 is "User 1" with id 2, and group 1
// is "Users" with id 2. Tests that need an id read it from the entry.
struct UserAdmin : DatabaseFixture {
    UserAdmin()
        : DatabaseFixture(Start::Program)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        path = createDatabase(QStringLiteral("users.korva"));
        ASSERT_EQ(gCurUser, 0);
    }

    // A user of a group, appended to the lists; answers its index.
    static int32_t appendUser(const char* name, int32_t groupId)
    {
        // The id is the list's length plus ten, 13 for the fourth user, which keeps it apart from
        // the ids 1 to 3 the database starts with.
        korva::testing::addUser(int32_t(gDatabase.users.size()) + 10, QString::fromUtf8(name), groupId);
        return gUserCount - 1;
    }
    // The login comes first, because the rights to load are those of the user logged in.
    static void useRights(int32_t userIndex)
    {
        loginAs(userIndex);
        neLoadAbilities();
    }
    // The names in list order: comparing two of these lists reveals an added, deleted, renamed or
    // moved user.
    static QStringList userNames()
    {
        QStringList names;
        for (const UserDef& user : gDatabase.users)
            names << user.Name;
        return names;
    }
};

// A change to be run later, so that the same list can be tried under different logins.
struct Change {
    const char* what;
    std::function<AdminResult()> run;
};

// Every kind of change, each aimed at an entry it could change.
std::vector<Change> everyChange()
{
    // The order lets the whole list succeed in one pass. The added group is last and has no users,
    // so the deletion takes that one and leaves "Users" for the changes after it; groupCount is
    // read when the entry runs, not when the list is built. Where nothing may be added, the last
    // group is "Users" itself.
    return {
        {"add user", [] { int32_t index = 0; return adminAddUser(1, index); }},
        {"add group", [] { int32_t index = 0; return adminAddGroup(index); }},
        {"delete user", [] { return adminDeleteUser(2); }},
        {"delete group", [] { return adminDeleteGroup(gDatabase.groupCount - 1); }},
        {"rename user", [] { return adminRenameUser(1, QStringLiteral("Ann")); }},
        {"user comment", [] { return adminSetUserDescription(1, QStringLiteral("x")); }},
        {"user inactive", [] { return adminSetUserActive(1, false); }},
        {"user group", [] { return adminSetUserGroup(1, 0); }},
        {"user password", [] { return adminSetUserPassword(1, userPasswordVerifier(QStringLiteral("pw"))); }},
        {"rename group", [] { return adminRenameGroup(1, QStringLiteral("Staff")); }},
        {"group level", [] { return adminSetGroupLevel(1, 3); }},
        {"group comment", [] { return adminSetGroupDescription(1, QStringLiteral("x")); }},
        {"group switch", [] { return adminSetGroupSwitch(1, QStringLiteral("block_root"), true); }},
        {"group rights", [] { return adminSetGroupRights(1, QString()); }},
    };
}

TEST_F(UserAdmin, OnlyAFullRightsUserWithTheManageRightChangesAnything)
{
    // Runs the whole list for the present login and compares users, groups and head params with
    // copies taken before. NotAllowed is expected even from deleting "Users", which has users in
    // it, so the check of the login has to come before the checks of the entry.
    const auto refusedToAll = [](const char* who) {
        const std::vector<GroupDef> groups = gDatabase.groups;
        const QStringList users = userNames();
        const QString head = gDbHead.Params;
        for (const Change& change : everyChange())
            EXPECT_EQ(change.run(), AdminResult::NotAllowed) << who << ": " << change.what;
        EXPECT_EQ(userNames(), users) << who;
        EXPECT_EQ(gDatabase.groups.size(), groups.size()) << who;
        EXPECT_EQ(gDatabase.groups[1].Params, groups[1].Params) << who;
        EXPECT_EQ(gDatabase.groups[1].Level, groups[1].Level) << who;
        EXPECT_EQ(gDbHead.Params, head) << who;
    };

    // A user of the standard group, even one whose group holds the manage right.
    useRights(1);
    // Makes sure the right is there, so that the refusals that follow can only be due to the
    // group's level.
    ASSERT_TRUE(suHasRight(manageUsersRight));
    refusedToAll("standard user");

    // A full-rights user whose group lacks the right to manage users and groups.
    useRights(0);
    ParSet(gDatabase.groups[0].Params, QStringLiteral("ability40"), QStringLiteral("0"));
    // Loaded again so that the check works with the group as just changed.
    neLoadAbilities();
    refusedToAll("administrator without the manage right");

    // Nobody logged in to a database with users.
    loginAs(-1);
    refusedToAll("nobody");

    // The administrator with the right makes every change.
    ParSet(gDatabase.groups[0].Params, QStringLiteral("ability40"), QStringLiteral("1"));
    useRights(0);
    // The same list as in the refused rounds, so each refusal above is shown to concern a change
    // that is otherwise possible.
    for (const Change& change : everyChange())
        EXPECT_EQ(change.run(), AdminResult::Done) << change.what;
}

TEST_F(UserAdmin, FixedEntriesAreKept)
{
    int32_t added = 0;
    ASSERT_EQ(adminAddGroup(added), AdminResult::Done);
    // The first user and the system group have results of their own, while a place outside the
    // lists, a level of 4 and an unknown switch share NoSuchEntry. "ability3" names a right and
    // not a switch, unlike "owner" and "block_root", so adminSetGroupSwitch cannot be used to
    // grant rights.
    const struct {
        const char* what;
        std::function<AdminResult()> run;
        AdminResult expected;
    } cases[] = {
        {"delete the first user", [] { return adminDeleteUser(0); }, AdminResult::FirstUser},
        {"first user inactive", [] { return adminSetUserActive(0, false); }, AdminResult::FirstUser},
        {"first user moved", [] { return adminSetUserGroup(0, 1); }, AdminResult::FirstUser},
        {"delete the system group", [] { return adminDeleteGroup(0); }, AdminResult::SystemGroup},
        {"rename the system group", [] { return adminRenameGroup(0, QStringLiteral("Root")); }, AdminResult::SystemGroup},
        {"lower the system group", [] { return adminSetGroupLevel(0, 2); }, AdminResult::SystemGroup},
        {"system group not owner", [] { return adminSetGroupSwitch(0, QStringLiteral("owner"), false); },
            AdminResult::SystemGroup},
        {"delete a group with users", [] { return adminDeleteGroup(1); }, AdminResult::GroupHasUsers},
        {"unknown switch", [] { return adminSetGroupSwitch(1, QStringLiteral("ability3"), true); },
            AdminResult::NoSuchEntry},
        {"level out of range", [] { return adminSetGroupLevel(1, 4); }, AdminResult::NoSuchEntry},
        {"no such user", [] { return adminRenameUser(9, QStringLiteral("x")); }, AdminResult::NoSuchEntry},
        {"no such group", [] { return adminDeleteGroup(-1); }, AdminResult::NoSuchEntry},
    };
    // The cases share one database, so users and groups are compared around each one; a change
    // that slipped through is then reported under its own name and not by a later case.
    for (const auto& c : cases) {
        const QStringList users = userNames();
        const auto groups = gDatabase.groups.size();
        EXPECT_EQ(c.run(), c.expected) << c.what;
        EXPECT_EQ(userNames(), users) << c.what;
        EXPECT_EQ(gDatabase.groups.size(), groups) << c.what;
    }
    // The comparisons in the loop see names and counts only, so the system group's level and owner
    // switch are checked here.
    EXPECT_EQ(gDatabase.groups[0].Level, 3);
    EXPECT_EQ(ParGet(gDatabase.groups[0].Params, QStringLiteral("owner")), QStringLiteral("1"));
    // The first user's present group and state may be "set" again.
    EXPECT_EQ(adminSetUserGroup(0, 0), AdminResult::Done);
    EXPECT_EQ(adminSetUserActive(0, true), AdminResult::Done);
}

TEST_F(UserAdmin, TheLastAdministratorAndTheOwnEntryStay)
{
    // An older database whose system group has standard access: the only administrator is a
    // user of a second full-rights group, logged in.
    int32_t admins = 0;
    ASSERT_EQ(adminAddGroup(admins), AdminResult::Done);
    ASSERT_EQ(adminSetGroupLevel(admins, 3), AdminResult::Done);
    const int32_t boss = appendUser("Boss", gDatabase.groups[size_t(admins)].Id);
    // Set directly, because adminSetGroupLevel refuses to lower the system group. From here
    // "Administrator", still active in that group, no longer counts as an administrator.
    gDatabase.groups[0].Level = 2;
    useRights(boss);
    // Without this, a missing permission could be mistaken for the refusals meant here.
    ASSERT_TRUE(mayAdministerUsers());

    // Boss is both the own entry and the last administrator; for a deletion the own entry is the
    // reason given.
    EXPECT_EQ(adminDeleteUser(boss), AdminResult::OwnEntry);
    // Three ways to lose the last administrator: making the user inactive, moving them to a
    // standard group, and lowering the level of their group. All are refused, and the state is
    // compared after them.
    EXPECT_EQ(adminSetUserActive(boss, false), AdminResult::LastAdministrator);
    EXPECT_EQ(adminSetUserGroup(boss, 1), AdminResult::LastAdministrator);
    EXPECT_EQ(adminSetGroupLevel(admins, 2), AdminResult::LastAdministrator);
    EXPECT_EQ(gDatabase.users[size_t(boss)].Active, 1);
    EXPECT_EQ(gDatabase.groups[size_t(admins)].Level, 3);

    // With a second active administrator the same change is made; that one is then the last.
    const int32_t deputy = appendUser("Deputy", gDatabase.groups[size_t(admins)].Id);
    EXPECT_EQ(adminSetUserActive(boss, false), AdminResult::Done);
    // Boss is inactive now but still logged in, and the answer is LastAdministrator rather than
    // NotAllowed: the running login keeps its permission. Deputy is the only active administrator
    // left.
    EXPECT_EQ(adminDeleteUser(deputy), AdminResult::LastAdministrator);
    EXPECT_EQ(adminSetUserActive(deputy, false), AdminResult::LastAdministrator);
    // Deputy was appended last, so a count one above that place means that nobody was deleted.
    EXPECT_EQ(gUserCount, deputy + 1);
}

TEST_F(UserAdmin, DeletionsKeepTheLoggedInUserAndGroup)
{
    int32_t first = 0;
    int32_t second = 0;
    ASSERT_EQ(adminAddGroup(first), AdminResult::Done);
    ASSERT_EQ(adminAddGroup(second), AdminResult::Done);
    ASSERT_EQ(adminSetGroupLevel(first, 3), AdminResult::Done);
    const int32_t me = appendUser("Me", gDatabase.groups[size_t(first)].Id);
    useRights(me);
    // The new groups are at places 2 and 3, and the login took its rights from place 2.
    ASSERT_EQ(gDatabase.curGroup, first);

    // Deleting a user in front of the logged-in one moves the list up: "Me" goes from place 3 to
    // 2, and gCurUser has to follow or it would point past the end.
    ASSERT_EQ(adminDeleteUser(1), AdminResult::Done);
    EXPECT_EQ(gCurUser, me - 1);
    EXPECT_EQ(gDatabase.users[size_t(gCurUser)].Name, QStringLiteral("Me"));

    // The group the rights came from is deleted after the user moved out of it: the user's
    // present group stands in.
    ASSERT_EQ(adminSetUserGroup(gCurUser, second), AdminResult::Done);
    // The user is now in a group of level 2, yet this deletion is allowed, so the move has not
    // changed the rights in use. Removing place 2 brings the second group from place 3 to 2.
    ASSERT_EQ(adminDeleteGroup(first), AdminResult::Done);
    EXPECT_EQ(gDatabase.curGroup, gDatabase.users[size_t(gCurUser)].GroupIndex);
    // The place alone could fit by chance after the list has moved up; the id proves that it is
    // the user's group.
    EXPECT_EQ(gDatabase.groups[size_t(gDatabase.curGroup)].Id, gDatabase.users[size_t(gCurUser)].GroupId);
}

TEST_F(UserAdmin, NamesEmptyOrTakenAreRefused)
{
    // The cases run in this order on the same user: "USER 1" is really stored, and the last case
    // puts "User 1" back, which the check after the loop relies on. Letter case is ignored against
    // other users' names, while the user's own name is no obstacle.
    const struct {
        const char* name;
        AdminResult expected;
    } cases[] = {
        {"", AdminResult::BadName},
        {"   ", AdminResult::BadName},
        {"User 2", AdminResult::BadName},
        {"user 2", AdminResult::BadName}, // a login would name both
        {"USER 1", AdminResult::Done},    // its own name in other letters
        {"User 1", AdminResult::Done},    // its own name
    };
    for (const auto& c : cases)
        EXPECT_EQ(adminRenameUser(1, QString::fromUtf8(c.name)), c.expected) << c.name;
    EXPECT_EQ(gDatabase.users[1].Name, QStringLiteral("User 1"));
    // Group names follow the same rule: one that is taken or empty is refused, and the old name
    // stays.
    EXPECT_EQ(adminRenameGroup(1, QStringLiteral("Administrators")), AdminResult::BadName);
    EXPECT_EQ(adminRenameGroup(1, QString()), AdminResult::BadName);
    EXPECT_EQ(gDatabase.groups[1].Name, QStringLiteral("Users"));
}

TEST_F(UserAdmin, NewEntriesTakeTheirIdsFromTheCounters)
{
    int32_t index = 0;
    // The counter holds the next id to give, not the last one given: from 4, two new users get 4
    // and 5 and leave it at 6.
    ASSERT_EQ(ParGet(gDbHead.Params, QStringLiteral("fmuserlastid")), QStringLiteral("4"));
    ASSERT_EQ(adminAddUser(1, index), AdminResult::Done);
    ASSERT_EQ(adminAddUser(1, index), AdminResult::Done);
    EXPECT_EQ(gDatabase.users[3].Id, 4);
    EXPECT_EQ(gDatabase.users[4].Id, 5);
    // The name is built from the new id, and the group is stored twice, by id (2) and by place
    // (1).
    EXPECT_EQ(gDatabase.users[4].Name, QStringLiteral("Noname5"));
    EXPECT_EQ(gDatabase.users[4].Active, 1);
    EXPECT_EQ(gDatabase.users[4].Password, QString());
    EXPECT_EQ(gDatabase.users[4].GroupId, 2);
    EXPECT_EQ(gDatabase.users[4].GroupIndex, 1);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("fmuserlastid")), QStringLiteral("6"));

    // Without a counter the first id is 0; ids users already have are passed over.
    ParSet(gDbHead.Params, QStringLiteral("fmuserlastid"), QString());
    // An empty counter reads as 0. That id is free and is used, and the counter moves on to 1.
    ASSERT_EQ(adminAddUser(0, index), AdminResult::Done);
    EXPECT_EQ(gDatabase.users[size_t(index)].Id, 0);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("fmuserlastid")), QStringLiteral("1"));
    ASSERT_EQ(adminAddUser(0, index), AdminResult::Done);
    // The counter stands at 1, but 1 to 3 belong to the first users and 4 and 5 to those added
    // above, so the search ends at 6.
    EXPECT_EQ(gDatabase.users[size_t(index)].Id, 6) << "1 to 5 are taken";

    ASSERT_EQ(adminAddGroup(index), AdminResult::Done);
    // A reference into the list, good only while no group is added or removed; the one admin call
    // after it is refused.
    const GroupDef& group = gDatabase.groups[size_t(index)];
    EXPECT_EQ(group.Id, 3);
    EXPECT_EQ(group.Name, QStringLiteral("New Group 3"));
    EXPECT_EQ(group.Level, 2);
    // A new group starts with all the rights from 0 to 100 granted, so limits have to be set
    // afterwards.
    for (int right = 0; right <= 100; ++right)
        EXPECT_EQ(ParGet(group.Params, QStringLiteral("ability%1").arg(right)), QStringLiteral("1")) << right;
    EXPECT_EQ(adminAddUser(7, index), AdminResult::NoSuchEntry) << "no group 7";
}

TEST_F(UserAdmin, RightsAreStoredAsGrantedOrRefused)
{
    // Only the exact text "1" grants a right. "yes", "2" and " 1" are stored as "0", and so are 5
    // and 99, which the text does not name.
    QString rights = params({{"ability3", "yes"}, {"ability4", "2"}, {"ability6", "1"}, {"ability7", " 1"}});
    ParSet(gDatabase.groups[1].Params, QStringLiteral("block_root"), QStringLiteral("1"));
    ASSERT_EQ(adminSetGroupRights(1, rights), AdminResult::Done);
    const QString& stored = gDatabase.groups[1].Params;
    for (const int refused : {3, 4, 5, 7, 99})
        EXPECT_EQ(ParGet(stored, QStringLiteral("ability%1").arg(refused)), QStringLiteral("0")) << refused;
    EXPECT_EQ(ParGet(stored, QStringLiteral("ability6")), QStringLiteral("1"));
    // Right 100 is not named either but still reads "1", unlike 99, so it does not follow the text
    // given.
    EXPECT_EQ(ParGet(stored, QStringLiteral("ability100")), QStringLiteral("1"));
    // The group's params also hold its switches, so the rights must be written into them one by
    // one; replacing the whole text would lose block_root.
    EXPECT_EQ(ParGet(stored, QStringLiteral("block_root")), QStringLiteral("1"));
}

TEST_F(UserAdmin, PasswordsAreTakenOnlyAsVerifiers)
{
    // The function takes a finished verifier, not a password: a text that is not one is refused
    // and the stored value stays empty.
    EXPECT_EQ(adminSetUserPassword(1, QStringLiteral("plain")), AdminResult::BadPassword);
    EXPECT_EQ(gDatabase.users[1].Password, QString());
    ASSERT_EQ(adminSetUserPassword(1, userPasswordVerifier(QStringLiteral("Secret"))), AdminResult::Done);
    // The password was set as "Secret" and matches in capitals, so letter case does not count.
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[1], QStringLiteral("SECRET")));
    // An empty text is the one value taken without being a verifier: it removes the password,
    // after which an empty entry matches.
    ASSERT_EQ(adminSetUserPassword(1, QString()), AdminResult::Done);
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[1], QString()));
}

} // namespace
