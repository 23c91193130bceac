// What a record grid answers of its rows: current, selected and listed record ids, over record
// rows, group rows and the header row.
#include "support/DatabaseFixture.h"
#include "support/RecordGridRows.h"

#include "platform/grid/Grid.h"
#include "store/RecordLookup.h"
#include "tableview/GridSelection.h"
#include "tableview/SelectedRecords.h"
#include "tableview/TableViewState.h"

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

using Ids = std::vector<int32_t>;

// The count starts at -1, a value no list can have, so a function that forgets to set it fails the
// size check.
Ids selectedIds(const grid::Grid& grid, bool accessibleOnly = false)
{
    Ids ids;
    int32_t count = -1;
    tsGetSelectedRecordIds(grid, ids, count, accessibleOnly);
    EXPECT_EQ(size_t(count), ids.size());
    return ids;
}

// Takes its count before the ids, the reverse of tsGetSelectedRecordIds.
Ids listedIds(const grid::Grid& grid)
{
    Ids ids;
    int32_t count = -1;
    tsGetListedRecordIds(grid, count, ids, false);
    EXPECT_EQ(size_t(count), ids.size());
    return ids;
}

// Rows of records 11 to 14 with a text column "5" whose values group them: "a" for 11 and 12,
// "b" for 13 and 14.
void groupedRows(grid::Grid& grid)
{
    showRecordRows(grid, { 11, 12, 13, 14 });
    const int text = grid.addColumn(QStringLiteral("5"), QStringLiteral("Kind"));
    // Data columns count from 0 while addColumn answers a column number one higher, hence text -
    // 1.
    for (int i = 0; i < 4; ++i)
        grid.setDataValue(i, text - 1, i < 2 ? QStringLiteral("a") : QStringLiteral("b"));
    grid.addGroup(grid::GroupDef { QStringLiteral("5") });
}

TEST(GridSelection, AGroupRowCountsAsSelectedButListsNoRecord)
{
    grid::Grid grid;
    groupedRows(grid);
    // Shown: header, group a, 11, 12, group b, 13, 14.
    ASSERT_EQ(grid.rowKind(grid.rowAtPosition(1)), grid::RowKind::GroupHeader);
    // Positions 2 to 4 are 11, 12 and the row of group b: three selected rows but only two
    // records.
    grid.selectRange(2, 4);
    EXPECT_EQ(tsCountSelectedRows(grid), 3);
    EXPECT_EQ(selectedIds(grid), (Ids { 11, 12 }));
    EXPECT_EQ(listedIds(grid), (Ids { 11, 12, 13, 14 }));

    const struct {
        const char* what;
        // Positions include header and group rows, so record 13 is at 5. Whatever is not a record
        // row answers 0, also outside the grid.
        int position;
        int32_t id;
    } rows[] = { { "the header row", 0, 0 }, { "a group row", 1, 0 }, { "a record row", 5, 13 },
        { "beyond the last row", 7, 0 }, { "before the first", -1, 0 } };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(tsGetRowRecordId(grid, r.position), r.id);
    }

    grid.setCurrentRow(grid.rowAtPosition(4));
    EXPECT_EQ(tsGetCurrentRecordId(grid), 0) << "a group row is current";
    grid.setCurrentRow(grid.rowAtPosition(6));
    EXPECT_EQ(tsGetCurrentRecordId(grid), 14);
}

TEST(GridSelection, ListingStartsBelowAShownHeaderAndAnEmptyGridAnswersNothing)
{
    grid::Grid grid;
    // The second list names the rows to select, given here in reverse to show that the answer
    // follows the grid.
    showRecordRows(grid, { 7, 8, 9 }, { 9, 7 });
    EXPECT_EQ(selectedIds(grid), (Ids { 7, 9 })) << "row order, not the order of selecting";
    // Without a header the first record moves to position 0, so listing can't start at a fixed 1.
    // The selection outlives the change.
    grid.setHeaderRowCount(0);
    EXPECT_EQ(tsGetRowRecordId(grid, 0), 7);
    EXPECT_EQ(listedIds(grid), (Ids { 7, 8, 9 }));
    EXPECT_EQ(selectedIds(grid), (Ids { 7, 9 }));

    showRecordRows(grid, {});
    EXPECT_EQ(tsGetCurrentRecordId(grid), 0);
    EXPECT_TRUE(selectedIds(grid).empty());
    EXPECT_EQ(tsCountSelectedRows(grid), 0);
}

TEST(GridSelection, MarkingRowsUnloadedClearsEveryLoadedFlag)
{
    grid::Grid grid;
    showRecordRows(grid, { 1, 2, 3, 4 });
    const int loaded = grid.addColumn(QStringLiteral("-100"));
    // Both flag values occur, 1 for a filled row and 2 for one that can't be shown, and both must
    // be cleared.
    for (int i = 0; i < 4; ++i)
        grid.setDataValue(i, loaded - 1, i == 2 ? 2 : 1);
    tsMarkRowsUnloaded(grid);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.dataValue(i, loaded - 1).toInt(), 0) << i;
}

// Reading rights are checked against stored records, so these tests need a database, here a new
// and empty one.
class AccessibleSelection : public DatabaseFixture {
protected:
    AccessibleSelection()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
};

TEST_F(AccessibleSelection, RecordsTheUserMayNotReadAreLeftOut)
{
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Shelf"));
    const int32_t a = addListedRecordOfForm(folder, 1, {});
    const int32_t b = addListedRecordOfForm(folder, 1, {});
    grid::Grid grid;
    // The id 999999 belongs to no record; it stands between two real ones so that leaving it out
    // must close the gap.
    showRecordRows(grid, { a, 999999, b }, { a, 999999, b });
    EXPECT_EQ(selectedIds(grid, true), (Ids { a, b })) << "no record 999999";
    EXPECT_EQ(selectedIds(grid, false), (Ids { a, 999999, b }));

    // The overload without a grid argument asks gTableViewState.activeGrid.
    selectRecords({ b });
    Ids ids;
    int32_t count = 0;
    tsGetSelectedRecordIds(ids, count, true);
    EXPECT_EQ(ids, Ids { b }) << "the active grid's selection";
    gTableViewState.activeGrid = nullptr;
    // count is still 1 from the call before, so with no active grid the function has to set it to
    // 0 itself.
    tsGetSelectedRecordIds(ids, count, true);
    EXPECT_EQ(count, 0);
}

} // namespace
} // namespace korva::testing
