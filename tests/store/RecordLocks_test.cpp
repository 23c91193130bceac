// The record-lock table and the permission to change records in the three sharing modes.
#include "support/DatabaseFixture.h"

#include "actions/RecordEditBegin.h"
#include "store/Database.h"
#include "store/RecordAccess.h"
#include "store/RecordLookup.h"
#include "support/SentMessages.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Covers who may change a record: a table of locks, a text list of the ids being changed, and
// pvBeginRecordEdit, which uses both. That call grants or refuses its list of ids as a whole; on a
// grant the ids join gDatabase.changingRecs and locks are taken under the user's id. The first
// tests work on these global tables directly and empty or restore them by hand, while the
// RecordEditPermission tests start from a folder tree with three users. A server also announces
// the change to its clients, and a client asks its server.
struct Lock {
    int32_t record;
    int32_t user;
};

// Only the first recLockCount entries are in force. The storage behind them is not cut back, so
// setting the count to 0 is enough to empty the table.
std::vector<std::pair<int32_t, int32_t>> lockTable()
{
    std::vector<std::pair<int32_t, int32_t>> table;
    for (int32_t i = 0; i < gDatabase.recLockCount; ++i)
        table.emplace_back(gDatabase.recLocks[size_t(i)].RecordId, gDatabase.recLocks[size_t(i)].UserId);
    return table;
}

TEST(RecordLockTable, LocksAreTakenOnceAndAReleaseMovesTheLastEntryForward)
{
    const struct {
        const char* name;
        std::vector<Lock> taken;
        std::vector<int32_t> released;
        std::vector<bool> lockResults;
        std::vector<bool> releaseResults;
        // The order of the entries matters: releasing 7 from 7, 8, 9 moves the last entry into its
        // slot and leaves 9, 8, where closing the gap would give 8, 9.
        std::vector<std::pair<int32_t, int32_t>> table;
    } cases[] = {
        {"the same record twice", {{7, 1}, {7, 1}}, {}, {true, false}, {}, {{7, 1}}},
        {"a record another user holds", {{7, 1}, {7, 2}}, {}, {true, false}, {}, {{7, 1}}},
        {"ids of 0 or less", {{0, 1}, {-88, 1}}, {0, -5}, {false, false}, {false, false}, {}},
        {"the first of three released", {{7, 1}, {8, 2}, {9, 3}}, {7}, {true, true, true}, {true}, {{9, 3}, {8, 2}}},
        {"the last released", {{7, 1}, {8, 2}}, {8}, {true, true}, {true}, {{7, 1}}},
        {"a record nobody holds", {{7, 1}}, {8}, {true}, {false}, {{7, 1}}},
        {"released and taken again", {{7, 1}, {8, 2}}, {7}, {true, true}, {true}, {{8, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gDatabase.recLockCount = 0;
        // A Lock names the record first, but neLockRecord takes the user first. A second lock is
        // refused even to the user who already holds the record.
        for (size_t i = 0; i < c.taken.size(); ++i)
            EXPECT_EQ(neLockRecord(c.taken[i].user, c.taken[i].record), c.lockResults[i]) << i;
        for (size_t i = 0; i < c.released.size(); ++i)
            EXPECT_EQ(neUnlockRecord(c.released[i]), c.releaseResults[i]) << i;
        EXPECT_EQ(lockTable(), c.table);
        for (const auto& [record, user] : c.table)
            EXPECT_EQ(neRecordLockHolder(record), user);
    }
    gDatabase.recLockCount = 0;
    EXPECT_EQ(neRecordLockHolder(7), -1);
    // The table's storage only grows.
    EXPECT_GE(gDatabase.recLocks.size(), size_t(3));
    EXPECT_TRUE(neLockRecord(5, 7));
    EXPECT_EQ(lockTable(), (std::vector<std::pair<int32_t, int32_t>>{{7, 5}}));
}

TEST(RecordLockTable, IdsJoinAListOnce)
{
    QString list = QStringLiteral("5 12");
    // Ids already in the list are passed over and the double space adds nothing: 12 and 5 are
    // dropped, while 7 and -3 are appended in the order given.
    neAddIdsToList(list, QStringLiteral("12  7 5 -3"));
    EXPECT_EQ(list, QStringLiteral("5 12 7 -3"));
    QString empty;
    neAddIdsToList(empty, QStringLiteral("4"));
    EXPECT_EQ(empty, QStringLiteral("4"));
}

TEST(RecordLockTable, AChangeEndsForTheWholeIdOnly)
{
    struct Case {
        const char* list;
        int32_t id;
        const char* left;
    };
    const Case cases[] = {
        {"12 112 120", 12, "112 120"},
        {"112 12 120", 12, "112 120"},
        {"112 120 12", 12, "112 120"},
        {"12", 12, ""},
        {"112 120", 12, "112 120"},
        {"-3 3", 3, "-3"},
    };
    const QString kept = gDatabase.changingRecs;
    for (const Case& c : cases) {
        gDatabase.changingRecs = QString::fromLatin1(c.list);
        // The expected answer comes from comparing whole words, so 12 is not found in "112 120"
        // although its digits occur there.
        EXPECT_EQ(neRecBeingChanged(c.id), QString::fromLatin1(c.list).split(u' ').contains(QString::number(c.id)))
            << c.list;
        endRecordChange(c.id);
        EXPECT_EQ(gDatabase.changingRecs, QString::fromLatin1(c.left)) << c.list;
        EXPECT_FALSE(neRecBeingChanged(c.id)) << c.list;
    }
    gDatabase.changingRecs = kept;
}

class RecordEditPermission : public DatabaseFixture {
protected:
    RecordEditPermission()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        setGroups({{1, "Admins", 3, {}, {}}, {5, "Staff", 2, {}, {}}, {7, "Guests", 1, {}, {}}});
        addUser(1, QStringLiteral("Admin"), 1);
        addUser(2, QStringLiteral("Ann"), 5);
        addUser(4, QStringLiteral("Cid"), 7);
        first = addRecord(mainFolderId, {{-1, "First"}});
        second = addRecord(mainFolderId);
        hidden = addFolder(mainFolderId, QStringLiteral("Hidden"), params({{"!c", "1"}}));
        unseen = addRecord(hidden);
        // loginAs takes a position in the user list, not an id: 1 is Ann, whose locks carry id 2,
        // and 2 is Cid, whose locks carry id 4.
        loginAs(1);
        resetLog();
    }

    QString ids(std::initializer_list<int32_t> list)
    {
        QStringList texts;
        for (int32_t id : list)
            texts << QString::number(id);
        return texts.join(u' ');
    }

    int32_t first = 0, second = 0, hidden = 0, unseen = 0;
};

TEST_F(RecordEditPermission, GrantedRecordsAreLockedForTheUserAndNeedNoSecondPermission)
{
    SentMessages netSent{SentMessages::consentToEdits};
    netSent.listen();
    ASSERT_TRUE(pvBeginRecordEdit(ids({first, second})));
    EXPECT_EQ(gDatabase.changingRecs, ids({first, second}));
    EXPECT_EQ(lockTable(), (std::vector<std::pair<int32_t, int32_t>>{{first, 2}, {second, 2}}));
    // Permission given already: the lock table is not asked again.
    gDatabase.recLockCount = 0;
    EXPECT_TRUE(pvBeginRecordEdit(ids({second, first})));
    EXPECT_EQ(gDatabase.recLockCount, 0);
    // The script input record is granted at once and does not enter the list of records being
    // changed.
    EXPECT_TRUE(pvBeginRecordEdit(QString::number(scriptInputRecordId)));
    EXPECT_EQ(gDatabase.changingRecs, ids({first, second}));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_TRUE(netSent.texts().isEmpty());
}

TEST_F(RecordEditPermission, ARecordHeldByAnotherUserOrReadOnlyIsRefusedAndNothingChanges)
{
    const struct {
        const char* name;
        // This is a position for loginAs, whereas heldBy is a user id, with -1 for nobody.
        int32_t user;
        int32_t heldBy;
    } cases[] = {
        {"held by another user", 1, 1},
        {"a read-only group", 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loginAs(c.user);
        gDatabase.recLockCount = 0;
        if (c.heldBy > 0) {
            EXPECT_TRUE(neLockRecord(c.heldBy, second));
        }
        EXPECT_FALSE(pvBeginRecordEdit(ids({first, second})));
        EXPECT_EQ(gDatabase.changingRecs, QString());
        // Nobody held the first record, yet no lock on it may remain after the refusal: the single
        // entry left in the first case is the other user's own.
        EXPECT_EQ(gDatabase.recLockCount, c.heldBy > 0 ? 1 : 0);
        const QStringList shown = takeMessages();
        ASSERT_EQ(shown.size(), 1);
        // One message covers the whole request and lists all its ids, including the record that
        // nobody held.
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("These records cannot be changed now: ") + ids({first, second})));
    }
    // The refusal is logged as an error naming the record (its title when the form gives one).
    loginAs(1);
    gDatabase.recLockCount = 0;
    EXPECT_TRUE(neLockRecord(4, second));
    EXPECT_FALSE(pvBeginRecordEdit(ids({second})));
    bool logged = false;
    for (const LogRow& row : logWindowRows())
        logged = logged || (row.kind == QLatin1String("Error") && row.text.startsWith(QStringLiteral("The record cannot be changed now")));
    EXPECT_TRUE(logged);
}

TEST_F(RecordEditPermission, RecordsTheUserCannotSeeAreNotAskedFor)
{
    loginAs(1);
    ASSERT_FALSE(neRecordVisible(unseen));
    // A record Ann cannot see does not stop the request, and its id still joins the list of
    // records being changed.
    EXPECT_TRUE(pvBeginRecordEdit(ids({first, unseen})));
    EXPECT_EQ(gDatabase.changingRecs, ids({first, unseen}));
}

TEST_F(RecordEditPermission, AServerTellsItsClientsAndAClientAsksTheServer)
{
    SentMessages netSent{SentMessages::consentToEdits};
    netSent.listen();
    gNetMode = 1;
    ASSERT_TRUE(pvBeginRecordEdit(ids({first})));
    EXPECT_EQ(netSent.texts(), QStringList{QStringLiteral("DBCHrec_change_begin\x08") + ids({first})});

    netSent.clear();
    gNetMode = 2;
    loginAs(2); // the client asks the server whatever its own level is
    ASSERT_TRUE(pvBeginRecordEdit(ids({second})));
    ASSERT_EQ(netSent.texts().size(), 1);
    // The client's request carries something more after the ids, so only its beginning is
    // compared. Cid's group was refused when not sharing, yet here the edit is granted and the
    // lock stands in this process's table too.
    EXPECT_TRUE(netSent.texts()[0].startsWith(QStringLiteral("DBCHrec_change_begin\x08") + ids({second}) + QStringLiteral(" -")));
    EXPECT_EQ(neRecordLockHolder(second), 4);
    // gNetMode is global and would otherwise stay at 2 for the tests that follow.
    gNetMode = 0;
}

} // namespace
