// Moving records between folders: what is stored, refusals, runs of source folders, the
// recycle bin, the shown folder's grid and the sharing modes.
#include "MainGridList.h"
#include "MovesFixture.h"

#include "net/DbChangeSend.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/RecordMoves.h"
#include "store/SelectedRecordMoves.h"
#include "support/SentMessages.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

using Ids = std::vector<int32_t>;

// Exercises qeMoveRecords and qeMoveSelectedRecords with three empty folders under the main one. A
// move is judged in places that have to agree: the record lists of both folders, the FolderId
// stored in the record and its previous-folder field. Records are made with addListedRecords
// because a move from a named source is refused for an id that folder does not list. Tests of the
// shown folder first load it into gDatabase.curFolder and fill the main grid, then check that the
// move kept the display in step. The last test switches gNetMode to see what a client and a server
// send.
class RecordMoves : public MovesFixture {
protected:
    void SetUp() override
    {
        MovesFixture::SetUp();
        a = addFolder(mainFolderId, QStringLiteral("A"));
        b = addFolder(mainFolderId, QStringLiteral("B"));
        c = addFolder(mainFolderId, QStringLiteral("C"));
    }

    // With source left at -1 each record moves from the folder it is in; a named source must list
    // all the ids. The user is passed on its own, apart from who is logged in.
    static bool move(const Ids& ids, int32_t target, int32_t user = admin, int32_t source = -1)
    {
        return qeMoveRecords(ids.data(), int32_t(ids.size()), target, user, source);
    }
    static RecordData storedRecord(int32_t id)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, true, true));
        return record;
    }

    int32_t a = 0, b = 0, c = 0;
};

TEST_F(RecordMoves, RecordsChangeFolderAndKeepTheLastFolderTheyCameFrom)
{
    const Ids in = addListedRecords(a, 3);
    ASSERT_TRUE(move({in[2], in[0]}, b, admin, a));
    EXPECT_EQ(recordIds(a), Ids({in[1]}));
    EXPECT_EQ(recordIds(b), Ids({in[2], in[0]}));
    for (const int32_t id : {in[0], in[2]}) {
        const RecordData record = storedRecord(id);
        EXPECT_EQ(record.FolderId, b);
        EXPECT_EQ(qeGetData(record, fieldPreviousFolder), QString::number(a));
    }
    // A second move replaces the previous folder: one value, the folder of the second move.
    ASSERT_TRUE(move({in[0]}, c));
    const RecordData again = storedRecord(in[0]);
    EXPECT_EQ(again.FolderId, c);
    EXPECT_EQ(qeGetData(again, fieldPreviousFolder), QString::number(b));
    // qeGetData yields a single text, so the entries are counted to show that the second move
    // replaced the field and did not add another.
    int fieldCount = 0;
    for (int16_t i = 0; i < again.Count; ++i)
        fieldCount += again.FieldIds[size_t(i)] == fieldPreviousFolder;
    EXPECT_EQ(fieldCount, 1);
    EXPECT_EQ(recordIds(b), Ids({in[2]}));
    EXPECT_EQ(recordIds(c), Ids({in[0]}));
}

TEST_F(RecordMoves, AMixedListMovesAsRunsOfOneSourceFolderAndStopsAtAFailingRun)
{
    const Ids fromA = addListedRecords(a, 3);
    const Ids fromB = addListedRecords(b, 1);
    // Neighbouring ids from the same folder form a run: the first two from A, then the one from B,
    // then the last from A. That last one is not joined to the first run, which keeps the given
    // order in the target.
    ASSERT_TRUE(move({fromA[0], fromA[1], fromB[0], fromA[2]}, c));
    EXPECT_EQ(recordIds(c), Ids({fromA[0], fromA[1], fromB[0], fromA[2]}));
    EXPECT_TRUE(recordIds(a).empty());
    EXPECT_TRUE(recordIds(b).empty());

    // The second run holds a record that Ann may not change: the first run stays moved, the
    // third is not tried.
    const Ids more = addListedRecords(a, 2);
    const int32_t locked = addRecord(b, {{-201, "1"}});
    // addRecord leaves the folder's list alone, so the record is entered by hand in the slot after
    // the last one, and the count is raised with it.
    changeFolder(b, [&](FolderInfo& folder) { folder.RecordIds[size_t(folder.RecordCount++)] = locked; });
    loginAs(ann);
    // Three runs again: more[0] moves, locked is refused and more[1] stays behind, so a false
    // result does not mean that nothing moved.
    EXPECT_FALSE(move({more[0], locked, more[1]}, c, ann));
    EXPECT_EQ(gDatabase.accessRefused, -1);
    EXPECT_EQ(recordIds(a), Ids({more[1]}));
    EXPECT_EQ(recordIds(b), Ids({locked}));
    EXPECT_EQ(recordIds(c).back(), more[0]);
}

TEST_F(RecordMoves, RefusedMovesChangeNothing)
{
    const Ids in = addListedRecords(a, 2);
    const int32_t elsewhere = addListedRecords(b, 1)[0];
    const int32_t readOnly = addFolder(mainFolderId, QStringLiteral("Read only"), params({{"!c", "1"}, {"5!g", "1"}}));
    const int32_t typed = addFolder(mainFolderId, QStringLiteral("Typed"), params({{"root_rectype", "7"}}));
    const int32_t page = addFolder(mainFolderId, QStringLiteral("Page"), params({{"root_content_type", "1"}}));
    const struct {
        const char* name;
        Ids ids;
        int32_t target;
        int32_t user;
        int32_t source;
        // Tells whether gDatabase.accessRefused must be set. A null message means that the text is
        // not checked, not that none appears.
        bool refusedByLevel;
        const char* message;
    } cases[] = {
        {"into the folder they are in", in, a, admin, a, false, nullptr},
        {"no records", {}, b, admin, a, false, nullptr},
        {"into the main folder", in, mainFolderId, admin, a, false, "Records cannot be added to the main folder"},
        {"into a folder shown as a page", in, page, admin, a, false, nullptr},
        {"into a folder the user may only read", in, readOnly, ann, a, true, nullptr},
        {"out of a folder the user may only read", in, b, cid, a, true, nullptr},
        {"a record of another type", in, typed, admin, a, false, "is not of the type this folder takes"},
        {"a record the source does not list", {in[0], elsewhere}, b, admin, a, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loginAs(c.user);
        // The flag and the messages outlast a call, so both are cleared for each case. The records
        // can be shared by the cases, since a refused move must leave them as they were.
        gDatabase.accessRefused = 0;
        takeMessages();
        EXPECT_FALSE(move(c.ids, c.target, c.user, c.source));
        EXPECT_EQ(gDatabase.accessRefused != 0, c.refusedByLevel);
        const QString shown = takeMessages().join(QLatin1Char('\n'));
        if (c.message) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << shown.toStdString();
        }
        // In the last case in[0] could have moved by itself, but one id the source does not list
        // holds back the whole call.
        EXPECT_EQ(recordIds(a), in);
        EXPECT_EQ(storedRecord(in[0]).FolderId, a);
        EXPECT_TRUE(qeGetData(storedRecord(in[0]), fieldPreviousFolder).isEmpty());
    }
}

TEST_F(RecordMoves, DeletedRecordsGoToTheRecycleBinAndComeBackToTheirFolder)
{
    const Ids in = addListedRecords(a, 3);
    const Ids more = addListedRecords(b, 1);
    ASSERT_TRUE(move({in[1], more[0], in[2]}, recycleBin));
    EXPECT_EQ(recordIds(recycleBin), Ids({in[1], more[0], in[2]}));
    // Restoring walks the bin's records in runs of the same previous folder.
    for (const int32_t id : recordIds(recycleBin)) {
        // The way back is read from each record, so the bin's mixed list is sorted out again:
        // in[1] goes to A, more[0] to B and in[2] to A.
        const int32_t back = qeGetData(storedRecord(id), fieldPreviousFolder).toInt();
        ASSERT_TRUE(move({id}, back));
    }
    EXPECT_TRUE(recordIds(recycleBin).empty());
    EXPECT_EQ(recordIds(a), Ids({in[0], in[1], in[2]}));
    EXPECT_EQ(recordIds(b), more);
    EXPECT_EQ(qeGetData(storedRecord(in[1]), fieldPreviousFolder), QString::number(recycleBin));
}

TEST_F(RecordMoves, TheShownFolderLosesRowsOneByOneUpToAHundredRecordsAndIsRefilledBeyond)
{
    for (const int moved : {100, 101}) {
        SCOPED_TRACE(moved);
        const int32_t source = addFolder(mainFolderId, QStringLiteral("Shown"));
        const Ids in = addListedRecords(source, 150);
        neLoadRoot(source, gDatabase.curFolder, true);
        korva::testing::listInMainGrid(in);
        gDatabase.curRecord = RecordData{};
        // The shown record is the last of 150, so rows vanish above it: its row, counted from 0,
        // goes from 149 to 49 when 100 records leave and to 48 when 101 do.
        EXPECT_TRUE(neLoadQeRec(in[149], gDatabase.curRecord, false, false));
        const Ids ids(in.begin(), in.begin() + moved);
        ASSERT_TRUE(move(ids, b, admin, source));
        EXPECT_EQ(mainGridRecordIds(), Ids(in.begin() + moved, in.end()));
        EXPECT_EQ(gDatabase.curFolder.RecordCount, 150 - moved);
        EXPECT_EQ(rowShowingRecord(in[149]), 149 - moved) << "the shown record keeps its row";
    }
}

TEST_F(RecordMoves, TheShownTargetGetsARowForEachRecordAndAnEmptiedSourceIsShownAgain)
{
    const Ids in = addListedRecords(a, 2);
    neLoadRoot(b, gDatabase.curFolder, true);
    korva::testing::listInMainGrid({});
    gDatabase.curRecord = RecordData{};
    gDatabase.curRecord.Id = 1234; // the folder shows a record
    ASSERT_TRUE(move(in, b));
    EXPECT_EQ(mainGridRecordIds(), in);

    // Now the shown folder is the source. It loses all its records but stays the shown one, with a
    // count of 0.
    neLoadRoot(b, gDatabase.curFolder, true);
    korva::testing::listInMainGrid(in);
    ASSERT_TRUE(move(in, c));
    EXPECT_EQ(gDatabase.curFolder.Id, b);
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 0);
}

TEST_F(RecordMoves, TheGridsSelectedRecordsLeaveTheShownFolder)
{
    const Ids in = addListedRecords(a, 3);
    neLoadRoot(a, gDatabase.curFolder, true);
    korva::testing::listInMainGrid(in);
    selectRecords({in[0], in[2]});
    // No folder named: the chooser answers the shown folder, so nothing moves.
    EXPECT_FALSE(qeMoveSelectedRecords(mainFolderId));
    ASSERT_TRUE(qeMoveSelectedRecords(b));
    EXPECT_EQ(recordIds(a), Ids({in[1]}));
    EXPECT_EQ(recordIds(b), Ids({in[0], in[2]}));
    EXPECT_EQ(mainGridRecordIds(), Ids({in[1]}));
}

// The rows of a query result come from several folders (issue 74): each record moves from its own.
TEST_F(RecordMoves, AQueryResultsSelectedRecordsMoveFromTheirOwnFolders)
{
    const Ids inA = addListedRecords(a, 2);
    const Ids inB = addListedRecords(b, 1);
    neLoadRoot(a, gDatabase.curFolder, true);
    korva::testing::listInMainGrid(inA);
    // inB[0] is selected although the shown folder does not list it. Naming A as the source for
    // both would be refused, so each record's own folder has to be used.
    selectRecords({inA[0], inB[0]}); // a list of the test's own, as a query result
    ASSERT_TRUE(qeMoveSelectedRecords(c));
    EXPECT_EQ(recordIds(c), Ids({inA[0], inB[0]}));
    EXPECT_EQ(recordIds(a), Ids({inA[1]}));
    EXPECT_TRUE(recordIds(b).empty());
}

TEST_F(RecordMoves, AClientAsksTheServerAndAServerTellsItsClients)
{
    SentMessages netSent{SentMessages::consentToEdits};
    netSent.listen();
    const Ids in = addListedRecords(a, 2);
    gNetMode = 2;
    netSent.clear();
    EXPECT_FALSE(move(in, b)); // no server answers yet
    const QString sep(QChar(8));
    ASSERT_EQ(netSent.texts().size(), 1);
    // section drops the part before the first separator. The request gives the number of records,
    // then source and target; the source is A although move() passed -1, so it is worked out
    // before sending.
    EXPECT_EQ(netSent.texts()[0].section(QChar(8), 1), QStringList({"move_recs", "2", QString::number(a), QString::number(b),
                               QString::number(in[0]), QString::number(in[1])}).join(sep));
    EXPECT_EQ(recordIds(a), in);

    gNetMode = 1;
    netSent.clear();
    ASSERT_TRUE(move({in[1]}, b));
    ASSERT_FALSE(netSent.texts().isEmpty());
    // The notice has the same fields as the request but without the number of records; last()
    // picks it whatever was sent before it.
    EXPECT_EQ(netSent.texts().last(), QStringLiteral("DONE")
            + QStringList({"move_recs", QString::number(a), QString::number(b), QString::number(in[1])}).join(sep));
}

} // namespace
