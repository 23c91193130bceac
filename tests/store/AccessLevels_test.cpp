// Access levels of folders and records for users of every kind of group.
#include "support/DatabaseFixture.h"

#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderRecordEdits.h"
#include "store/RecordAccess.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Users by index.
constexpr int32_t admin = 0; // group 1, full rights
// These are positions in the user list, which loginAs and the access functions take. The user ids
// stored in folders, records and locks are one higher: Bob is 2 here and 3 as an owner.
constexpr int32_t ann = 1;   // group 5, standard
constexpr int32_t bob = 2;   // group 6, standard
constexpr int32_t cid = 3;   // group 7, read only
constexpr int32_t dora = 4;  // group 9, no access

// Builds one folder tree and one user for each kind of group. Team, Inherits and Deep form a chain
// for inheritance, Private has an owner, and Open has no levels of its own.
class AccessLevels : public DatabaseFixture {
protected:
    AccessLevels()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The third value is the group's general level, from 3 for full rights down to 0 for no
        // access. It applies where the climb through the parents reaches the main folder.
        setGroups({{1, "Admins", 3, {}, {}}, {5, "Staff", 2, {}, {}}, {6, "Sales", 2, {}, {}},
            {7, "Guests", 1, {}, {}}, {9, "Locked out", 0, {}, {}}});
        addUser(1, QStringLiteral("Admin"), 1);
        addUser(2, QStringLiteral("Ann"), 5);
        addUser(3, QStringLiteral("Bob"), 6);
        addUser(4, QStringLiteral("Cid"), 7);
        addUser(5, QStringLiteral("Dora"), 9);
        // "!c" switches on the folder's own levels, and "5!g" gives the level of group 5. Group 6
        // is not listed, so Bob gets 0 here and not the 2 of his group.
        team = addFolder(mainFolderId, QStringLiteral("Team"), params({{"!c", "1"}, {"5!g", "2"}, {"7!g", "1"}}));
        inherits = addFolder(team, QStringLiteral("Inherits"));
        deep = addFolder(inherits, QStringLiteral("Deep"));
        // "!o" holds the owner's user id, 3 for Bob. His group is set to 0 on purpose, so a 3 for
        // him can come only from being the owner.
        privateFolder = addFolder(mainFolderId, QStringLiteral("Private"), params({{"!o", "3"}, {"!c", "1"}, {"6!g", "0"}}));
        belowPrivate = addFolder(privateFolder, QStringLiteral("Below private"));
        open = addFolder(mainFolderId, QStringLiteral("Open"));
    }

    int32_t team = 0, inherits = 0, deep = 0, privateFolder = 0, belowPrivate = 0, open = 0;
};

TEST_F(AccessLevels, FoldersTakeOwnersGroupLevelsOrTheirParentsUpToTheMainFolder)
{
    // As an example, Cid's level in Deep is found by climbing: Deep and Inherits have no levels of
    // their own, Team does, and its entry for group 7 gives 1.
    const struct {
        const char* name;
        int32_t folder;
        int32_t user;
        int16_t level;
    } cases[] = {
        {"main folder gives the full group 3", mainFolderId, admin, 3},
        {"main folder gives a standard group 2", mainFolderId, ann, 2},
        {"main folder gives a read-only group 1", mainFolderId, cid, 1},
        {"main folder gives a no-access group 0", mainFolderId, dora, 0},
        {"own levels: a listed group", team, ann, 2},
        {"own levels: a read group", team, cid, 1},
        {"own levels: an unlisted group gets 0", team, bob, 0},
        {"own levels do not bind full rights", team, admin, 3},
        {"inherited from the parent with own levels", inherits, ann, 2},
        {"inherited: unlisted group stays 0", inherits, bob, 0},
        {"inherited over two steps", deep, cid, 1},
        {"owner gets 3 where the group gets 0", privateFolder, bob, 3},
        {"an unlisted group at the owner's folder", privateFolder, ann, 0},
        {"a parent's owner counts below it", belowPrivate, bob, 3},
        {"below the owner's folder, others inherit 0", belowPrivate, ann, 0},
        {"no own levels: the main folder's", open, ann, 2},
        {"no own levels: read-only group", open, cid, 1},
        {"no own levels: no-access group", open, dora, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loginAs(c.user);
        // A user of -1 stands for the one logged in, and a wanted level of 0 asks for nothing, so
        // no refusal is shown. The level must also be noted in the map, which the next check
        // reads.
        EXPECT_EQ(qeFolderAccess(c.folder, -1, 0), c.level);
        EXPECT_EQ(txIntMapGet(gDatabase.rootAccessMap, c.folder, false), c.level);
        // The same level when asked for that user while somebody else is logged in.
        loginAs(c.user == admin ? ann : admin);
        EXPECT_EQ(qeFolderAccess(c.folder, c.user, 0), c.level);
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(AccessLevels, NobodyLoggedInHasFullRights)
{
    loginAs(-1);
    EXPECT_EQ(qeFolderAccess(team, -1, 3), 3);
    EXPECT_EQ(qeFolderAccess(privateFolder, -1, 3), 3);
    // Read from the file, then cached, also asked for a given user: full, and noted for the folder.
    for (const int32_t folder : {deep, deep, belowPrivate, team}) {
        // Emptied in each round so that the level has to be worked out and noted again and is not
        // simply found in the map.
        txIntMapClear(gDatabase.rootAccessMap);
        // Ann's own level in these folders would be 2 or 0, so the 3 shows that having nobody
        // logged in counts before the user asked about.
        EXPECT_EQ(qeFolderAccess(folder, ann, 0), 3);
        EXPECT_EQ(txIntMapGet(gDatabase.rootAccessMap, folder, false), 3);
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(AccessLevels, ALoopingOrBrokenParentChainGivesNoAccess)
{
    const int32_t first = addFolder(mainFolderId, QStringLiteral("Loop A"));
    const int32_t second = addFolder(first, QStringLiteral("Loop B"));
    // The loop is closed afterwards, since the second folder must exist before the first can name
    // it as parent. The climb has to end with 0 and not go round forever.
    changeFolder(first, [&](FolderInfo& f) { f.ParentId = second; });
    const int32_t orphan = addFolder(mainFolderId, QStringLiteral("Orphan"));
    // No folder has the id 999, so the climb breaks off there. The parent of 0 below ends it
    // without reaching the main folder.
    changeFolder(orphan, [](FolderInfo& f) { f.ParentId = 999; });
    const int32_t rootless = addFolder(mainFolderId, QStringLiteral("Rootless"));
    changeFolder(rootless, [](FolderInfo& f) { f.ParentId = 0; });

    loginAs(ann);
    EXPECT_EQ(qeFolderAccess(first, -1, 0), 0);
    EXPECT_EQ(qeFolderAccess(second, -1, 0), 0);
    EXPECT_EQ(qeFolderAccess(orphan, -1, 0), 0);
    EXPECT_EQ(qeFolderAccess(rootless, -1, 0), 0);
    // Full rights and owners are settled before any climb.
    loginAs(admin);
    EXPECT_EQ(qeFolderAccess(first, -1, 0), 3);
    // Discards whatever the broken chains may have reported; this test is about the levels.
    takeMessages();
}

TEST_F(AccessLevels, ADeniedLevelIsExplainedOnlyToTheLoggedInUser)
{
    loginAs(bob);
    // The wanted level of 2 decides whether a message appears, while the result is still the level
    // the user has.
    EXPECT_EQ(qeFolderAccess(team, -1, 2), 0);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("You have no right to change the records of the folder \"Team\".")});
    EXPECT_EQ(qeFolderAccess(team, -1, 0), 0);
    EXPECT_TRUE(takeMessages().isEmpty());
    // Naming Bob by his index while he is logged in counts as asking for himself, so he gets the
    // message. Asked by the administrator below, the same question stays silent.
    EXPECT_EQ(qeFolderAccess(team, bob, 3), 0);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("You need full rights to the folder \"Team\" for this.")});
    loginAs(admin);
    EXPECT_EQ(qeFolderAccess(team, bob, 1), 0);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(AccessLevels, AFolderTheUserMayNotReadLoadsEmpty)
{
    const int32_t child = addFolder(team, QStringLiteral("Child"));
    loginAs(bob);
    FolderInfo folder;
    // Team has two subfolders at this point, so the count of 0 shows that they are withheld from a
    // user without access.
    neLoadRoot(team, folder, false);
    EXPECT_EQ(folder.Unreadable, folderNoAccess);
    EXPECT_EQ(folder.SubFolderCount, 0);
    loginAs(ann);
    neLoadRoot(team, folder, false);
    EXPECT_EQ(folder.Unreadable, folderReadable);
    // The new folder was added last and therefore stands at the end, after Inherits. Loading into
    // the same variable also has to replace the unreadable state left by Bob's attempt.
    EXPECT_EQ(folder.SubFolderIds[size_t(folder.SubFolderCount - 1)], child);
}

TEST_F(AccessLevels, RecordsTakeOwnerOwnLevelsOrTheirFolderAndALockMakesThemReadOnly)
{
    const int32_t plain = addRecord(inherits);
    // Entry -201 switches on the record's own levels, -100007 is the level of group 7, and -200 in
    // the next records is the owner's user id. Cid therefore gets 2 here, more than the folder's
    // 1, while Ann's group has no entry and gets 0.
    const int32_t ownLevels = addRecord(inherits, {{-201, "1"}, {-100007, "2"}});
    const int32_t annOwns = addRecord(inherits, {{-200, "2"}, {-201, "1"}});
    const int32_t bobOwns = addRecord(open, {{-200, "3"}});
    const int32_t lockedByCid = addRecord(open);
    const int32_t lockedByAnn = addRecord(open, {{-200, "3"}});
    // Locks take user ids, so 4 is Cid and 2 is Ann. The second locked record belongs to Bob,
    // which lets the table show that a lock by somebody else outweighs ownership.
    ASSERT_TRUE(neLockRecord(4, lockedByCid));
    ASSERT_TRUE(neLockRecord(2, lockedByAnn));

    const struct {
        const char* name;
        int32_t record;
        int32_t user;
        int16_t level;
    } cases[] = {
        {"the folder's level", plain, ann, 2},
        {"the folder's read level", plain, cid, 1},
        {"a record in a folder the user cannot see", plain, bob, 0},
        {"full rights", plain, admin, 3},
        {"own levels give the group's entry", ownLevels, cid, 2},
        {"own levels without an entry give 0 where the folder gives 2", ownLevels, ann, 0},
        {"the owner gets 3 over own levels", annOwns, ann, 3},
        {"the owner gets 3 where the folder gives 2", bobOwns, bob, 3},
        {"another user's record: the folder's level", bobOwns, ann, 2},
        {"held by another user: read only", lockedByCid, ann, 1},
        {"held by another user: read only even with full rights", lockedByCid, admin, 1},
        {"held by another user: read only even for the owner", lockedByAnn, bob, 1},
        {"the holder keeps its level", lockedByAnn, ann, 2},
        {"the script input record is always changeable", scriptInputRecordId, dora, 2},
        {"ids of 1 and below give 0", 1, admin, 0},
        {"a record that does not exist", 999, admin, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loginAs(c.user);
        EXPECT_EQ(qeRecordAccessById(c.record, false, -1), c.level);
        RecordData loaded;
        // The level is worked out once by id and once from the loaded record, and both must agree.
        // A row whose record does not load is checked by id alone.
        if (neLoadQeRec(c.record, loaded, false, true)) {
            EXPECT_EQ(qeRecordAccess(loaded, false, -1, -1), c.level);
        }
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(AccessLevels, AGivenFolderLevelStandsInForTheFolders)
{
    const int32_t plain = addRecord(inherits);
    loginAs(ann);
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(plain, record, false, true));
    // Ann's level in this folder is 2, so 1 and 3 can come only from the value passed in. A -1 in
    // that place, as in the test above, has the folder's level looked up.
    EXPECT_EQ(qeRecordAccess(record, false, -1, 1), 1);
    EXPECT_EQ(qeRecordAccess(record, false, -1, 3), 3);
}

TEST_F(AccessLevels, AnUnknownUserOrALowLevelIsExplained)
{
    const int32_t plain = addRecord(inherits, {{-1, "Quarterly plan"}});
    loginAs(cid);
    // There is no user at index 99. Two messages are expected, the unknown user first, and their
    // number is asserted before either is read.
    EXPECT_EQ(qeRecordAccessById(plain, true, 99), 0);
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("The user is not known in this database."));

    RecordData record;
    ASSERT_TRUE(neLoadQeRec(plain, record, false, true));
    // The flag works the other way round from the one above: true keeps qeCanEditRecord silent,
    // while true lets qeRecordAccessById explain a refusal.
    EXPECT_FALSE(qeCanEditRecord(record, true));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_FALSE(qeCanEditRecord(record, false));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("You have no right to change this record.")});
    loginAs(ann);
    EXPECT_TRUE(qeCanEditRecord(record, false));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(AccessLevels, RefreshingRecomputesSubFoldersOnlyWhenALevelChanged)
{
    loginAs(ann);
    ASSERT_EQ(qeFolderAccess(team, -1, 0), 2);
    ASSERT_EQ(qeFolderAccess(inherits, -1, 0), 2);
    // Not a possible level, so it survives in the map only if the refresh leaves the entry alone.
    // Team's own level is still 2 at the first refresh, and so its subfolders are not worked out
    // again.
    constexpr int32_t untouched = 77;
    txIntMapSet(gDatabase.rootAccessMap, inherits, untouched);

    qeRefreshRootAccess(team);
    EXPECT_EQ(txIntMapGet(gDatabase.rootAccessMap, inherits, false), untouched);

    // Lowers group 5 from 2 to 1 in the stored folder. Now the refresh finds a difference and must
    // replace the planted value in Inherits as well.
    changeFolder(team, [](FolderInfo& f) { ParSet(f.Params, QStringLiteral("5!g"), QStringLiteral("1")); });
    qeRefreshRootAccess(team);
    EXPECT_EQ(txIntMapGet(gDatabase.rootAccessMap, team, false), 1);
    EXPECT_EQ(txIntMapGet(gDatabase.rootAccessMap, inherits, false), 1);
    // A folder never computed is left alone.
    EXPECT_EQ(txIntMapGet(gDatabase.rootAccessMap, deep, false), intMapAbsent);
}

TEST_F(AccessLevels, ARefreshThatTakesTheCurrentFolderAwayShowsItAgainEmpty)
{
    loginAs(ann);
    neLoadRoot(inherits, gDatabase.curFolder, true);
    // Both levels are worked out beforehand because a refresh compares with what the map holds and
    // leaves folders never computed alone.
    ASSERT_EQ(qeFolderAccess(team, -1, 0), 2);
    ASSERT_EQ(qeFolderAccess(inherits, -1, 0), 2);
    ASSERT_EQ(gDatabase.curFolder.Unreadable, folderReadable);

    // Team now gives Ann's group 0, and Inherits takes its level from Team, so the folder she has
    // open is lost to her through its parent.
    changeFolder(team, [](FolderInfo& f) { ParSet(f.Params, QStringLiteral("5!g"), QStringLiteral("0")); });
    qeRefreshRootAccess(team);
    // The folder is shown through the parent the user may no longer read, without records.
    EXPECT_EQ(gDatabase.curFolder.Id, team);
    EXPECT_EQ(gDatabase.curFolder.Unreadable, folderNoAccess);
}

TEST_F(AccessLevels, FolderRecordListsLoseMarkedPositionsAndGainAppendedIds)
{
    FolderInfo folder;
    // Five ids are in use and the zeros after them are spare places; RecordCount tells where the
    // list ends.
    folder.RecordIds = {10, 11, 12, 13, 14, 0, 0, 0, 0, 0, 0};
    folder.RecordCount = 5;
    gDatabase.curRecord.Id = 14;
    const int32_t moving[] = {11, 14, 99};
    std::vector<int16_t> flags;
    bool current = false;
    // The result is false because 99 is not in the folder, but the ids that were found are marked
    // all the same. 11 stands at position 1 and 14 at position 4, and the flags have one place
    // more than the five records. The current record, 14, is among them, which sets the last
    // argument.
    EXPECT_FALSE(qeMarkFolderRecords(folder, moving, 3, flags, current));
    EXPECT_EQ(flags, (std::vector<int16_t>{0, 1, 0, 0, 1, 0}));
    EXPECT_TRUE(current);

    // The remaining ids close up in their old order, so 10, 12 and 13 take the first three places.
    EXPECT_TRUE(qeRemoveFolderRecords(folder, flags));
    EXPECT_EQ(folder.RecordCount, 3);
    EXPECT_EQ(std::vector<int32_t>(folder.RecordIds.begin(), folder.RecordIds.begin() + 3), (std::vector<int32_t>{10, 12, 13}));

    const int32_t arriving[] = {20, 21};
    EXPECT_TRUE(qeAppendFolderRecords(folder, arriving, 2));
    EXPECT_EQ(folder.RecordCount, 5);
    EXPECT_EQ(std::vector<int32_t>(folder.RecordIds.begin(), folder.RecordIds.begin() + 5),
        (std::vector<int32_t>{10, 12, 13, 20, 21}));
    // Appending must leave spare places behind the five ids, as other code may count on them.
    EXPECT_GE(folder.RecordIds.size(), size_t(5 + folderRecordSpare));

    const int32_t present[] = {13, 10};
    // Both ids are present, so the result is true. The last argument was still true from the first
    // call and has to be set back, because the current record is not among these two.
    EXPECT_TRUE(qeMarkFolderRecords(folder, present, 2, flags, current));
    EXPECT_FALSE(current);
}

} // namespace
