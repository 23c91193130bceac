// Moving to the first, previous, next and last record of the shown folder.
#include "folderview/FolderShow.h"
#include "mainwindow/RecordNavigation.h"
#include "platform/grid/Grid.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::DatabaseFixture;

// Checks record stepping at three levels. folderStepTarget is pure arithmetic on a place and a
// count; stepFolderRecords applies a step to the shown folder through the shared
// gDatabase.curRecord; stepResultRows moves the current row of a grouped result grid. In all three
// a step past the end moves nothing. The folder tests need a folder made current by frSetRoot
// first, and the grid tests need a current row chosen with goTo.
TEST(RecordNavigation, StepTargetsStopAtTheEnds)
{
    using S = RecordStep;
    // Places count from 0, so Last in 5 records is 4. A target of -1 means there is nowhere to go:
    // Next from 4 of 5, or any step listed for an empty folder. First from place 0 still answers
    // 0, not -1, although the record is already there.
    const struct {
        S step;
        int32_t place, count, target;
    } cases[] = {
        {S::First, 3, 5, 0}, {S::Last, 1, 5, 4}, {S::Next, 1, 5, 2}, {S::Previous, 3, 5, 2},
        {S::Previous, 0, 5, -1}, {S::Next, 4, 5, -1}, {S::First, 0, 1, 0}, {S::Next, 0, 1, -1},
        {S::Last, 0, 0, -1}, {S::First, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.step) << " from " << c.place << " of " << c.count);
        EXPECT_EQ(folderStepTarget(c.step, c.place, c.count), c.target);
    }
}

class FolderNavigation : public DatabaseFixture {
protected:
    FolderNavigation()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        // The base fixture opens the new database first; the folder and its records are then
        // written into it.
        DatabaseFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        for (int i = 0; i < 4; ++i)
            ids.push_back(addListedRecordOfForm(folder, 1, {}));
        // Makes the folder the shown one, after its records exist, so that the count and order the
        // steps work with include all four.
        frSetRoot(folder, 0, false);
    }

    int32_t folder = 0;
    std::vector<int32_t> ids;
};

TEST_F(FolderNavigation, WalksTheFolderInItsStoredOrder)
{
    ASSERT_EQ(gCurFolderRecCount, 4);
    stepFolderRecords(RecordStep::Last);
    EXPECT_EQ(gDatabase.curRecord.Id, ids[3]);
    stepFolderRecords(RecordStep::Next); // at the end: stays
    EXPECT_EQ(gDatabase.curRecord.Id, ids[3]);
    stepFolderRecords(RecordStep::Previous);
    EXPECT_EQ(gDatabase.curRecord.Id, ids[2]);
    stepFolderRecords(RecordStep::First);
    EXPECT_EQ(gDatabase.curRecord.Id, ids[0]);
    stepFolderRecords(RecordStep::Previous); // at the start: stays
    EXPECT_EQ(gDatabase.curRecord.Id, ids[0]);
}

TEST_F(FolderNavigation, NextFromARecordOutsideTheListShowsTheSecond)
{
    // An empty record has Id -1, which matches nothing in the list. Next then behaves as if it
    // stood at place 0 and goes to place 1, so the first record is passed over.
    gDatabase.curRecord = RecordData{};
    stepFolderRecords(RecordStep::Next);
    EXPECT_EQ(gDatabase.curRecord.Id, ids[1]);
}

TEST_F(FolderNavigation, FolderShownWithoutRecordsDoesNothing)
{
    gDatabase.curRecord = RecordData{};
    // The folder does hold four records, so without this flag First would have a record to show.
    // The Id staying at -1 proves that the step ended early.
    gCurFolderNoRecords = true;
    stepFolderRecords(RecordStep::First);
    EXPECT_EQ(gDatabase.curRecord.Id, -1);
}

} // namespace
} // namespace korva

namespace korva {
namespace {

// A result grid grouped by town with footers: H Bergen, Bergen, Bergen, F, H Lund, Lund, F,
// H Oslo, Oslo, F (positions 1 to 10).
class ResultRowNavigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(400, 300);
        grid.addColumn(QStringLiteral("town"), QStringLiteral("Town"));
        // The towns are appended out of order, so the positions used in the tests come from the
        // grouping and not from the order of insertion.
        for (const char* town : {"Oslo", "Bergen", "Lund", "Bergen"})
            grid.appendRow(QVariantList{QString::fromUtf8(town)});
        grid::GroupDef byTown;
        byTown.columnKey = QStringLiteral("town");
        byTown.footerShown = true;
        grid.addGroup(byTown);
    }

    // Positions count displayed lines from 1, headers and footers included, while the grid's
    // current row is its own row handle. This and goTo convert between the two.
    int position() const { return grid.positionOfRow(grid.currentRow()); }
    grid::RowKind kind() const { return grid.rowKind(grid.currentRow()); }
    void goTo(int position) { grid.setCurrentRow(grid.rowAtPosition(position)); }

    grid::Grid grid;
};

TEST_F(ResultRowNavigation, FirstAndLastLandOnDataRows)
{
    goTo(6);
    stepResultRows(grid, RecordStep::First);
    // Position 1 is the Bergen header, so the first data row is 2; likewise position 10 is the
    // Oslo footer and the last data row is 9.
    EXPECT_EQ(position(), 2);
    EXPECT_EQ(kind(), grid::RowKind::Record);
    stepResultRows(grid, RecordStep::Last);
    EXPECT_EQ(position(), 9);
    EXPECT_EQ(kind(), grid::RowKind::Record);
}

TEST_F(ResultRowNavigation, NextAndPreviousPassFootersAndHeaders)
{
    goTo(3); // the last Bergen row
    stepResultRows(grid, RecordStep::Next);
    EXPECT_EQ(position(), 6); // Lund, past the footer and the next header
    stepResultRows(grid, RecordStep::Previous);
    EXPECT_EQ(position(), 3);
}

TEST_F(ResultRowNavigation, TheGridsEndsStay)
{
    // Starts on a header with no data row before it. The selection stays on the header and does
    // not jump to the nearest data row; the same holds for the footer at 10.
    goTo(1);
    stepResultRows(grid, RecordStep::Previous);
    EXPECT_EQ(position(), 1);
    goTo(10);
    stepResultRows(grid, RecordStep::Next);
    EXPECT_EQ(position(), 10);
}

TEST_F(ResultRowNavigation, AClosedGroupIsOpenedOnTheWay)
{
    grid.toggleGroup(grid.rowAtPosition(5)); // close Lund
    // Closing Lund hides the lines below its header, but the header keeps position 5, so the same
    // lookup works before and after.
    ASSERT_TRUE(grid.groupCollapsed(grid.rowAtPosition(5)));
    goTo(3);
    stepResultRows(grid, RecordStep::Next);
    // Next needs the Lund row inside the closed group, so it opens the group and lands on 6, and
    // does not skip on to Oslo.
    EXPECT_FALSE(grid.groupCollapsed(grid.rowAtPosition(5)));
    EXPECT_EQ(position(), 6);
    EXPECT_EQ(kind(), grid::RowKind::Record);
}

} // namespace
} // namespace korva
