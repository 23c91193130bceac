// Totals over result lists, pruning rows of records that are gone, and stepping through a grid.
#include "SelectFixture.h"

#include "platform/grid/Grid.h"
#include "query/ResultTotals.h"
#include "querywindows/PruneRows.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/GroupedRows.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

class ResultLists : public SelectFixture {
protected:
    // Set by SetUp before a test body runs; the records that addNumbers creates go into this
    // folder.
    int32_t folder = 0;
    void SetUp() override
    {
        // The base set-up has to run first, because the folder is added below the main folder that
        // it prepares.
        SelectFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
    }
    // Stores the same text in the number field and the text field of a new record per value. The
    // returned ids keep the order of the values, so ids[1] is the record of the second value.
    std::vector<int32_t> addNumbers(const std::vector<const char*>& values)
    {
        std::vector<int32_t> ids;
        for (const char* v : values)
            ids.push_back(addListedRecord(folder, {{numberField, QString::fromUtf8(v)}, {textField, QString::fromUtf8(v)}}));
        return ids;
    }
};

TEST_F(ResultLists, TotalsSetKeepsTheSummariesWithAFieldInTheirOrder)
{
    // A key is made of the set number, a letter for field, operation or title, and the slot. Slot
    // 3 names field 0 and is dropped, so slot 4 moves up to index 2. The last key belongs to set
    // 5, and its field must not fill the unused slot 2 of set 77.
    const QString query = params({{"ts_grcalc77f0", "11"}, {"ts_grcalc77o0", "0"}, {"ts_grcalc77t0", "Sum: "},
        {"ts_grcalc77f1", "12"}, {"ts_grcalc77o1", "1"}, {"ts_grcalc77f3", "0"}, {"ts_grcalc77o3", "3"},
        {"ts_grcalc77f4", "13"}, {"ts_grcalc77o4", "4"}, {"ts_grcalc5f2", "11"}});
    TotalsSet totals;
    loadTotalsSet(query, 77, totals);
    ASSERT_EQ(totals.Count, 3);
    EXPECT_EQ(totals.FieldIds[0], 11);
    EXPECT_EQ(totals.FieldIds[1], 12);
    EXPECT_EQ(totals.FieldIds[2], 13);
    EXPECT_EQ(totals.Ops[1], TotalsOp::Average);
    // The operation has to move together with its field: this one was written for slot 4 and is
    // read at index 2.
    EXPECT_EQ(totals.Ops[2], TotalsOp::Maximum);
    EXPECT_EQ(totals.Titles[0], QStringLiteral("Sum: "));
}

TEST_F(ResultLists, TotalsComputeEachOperationOverTheRecords)
{
    // The maximum case needs a start value taken from the records: starting at 0, the values -3,
    // -1 and -2 would give 0 instead of -1. Count looks at no content, so "x", the empty text and
    // "-" bring it to 5.
    const struct {
        const char* name;
        std::vector<const char*> values;
        int16_t op;
        double expected;
    } cases[] = {
        {"sum", {"3", "1", "2"}, TotalsOp::Sum, 6},
        {"average", {"3", "1", "2"}, TotalsOp::Average, 2},
        {"count whatever the field holds", {"3", "x", "", "1", "-"}, TotalsOp::Count, 5},
        {"minimum", {"3", "1", "2"}, TotalsOp::Minimum, 1},
        {"maximum of negatives is not 0", {"-3", "-1", "-2"}, TotalsOp::Maximum, -1},
        {"a text that is no number counts as 0", {"abc", "4"}, TotalsOp::Sum, 4},
        {"minimum with a text", {"abc", "4"}, TotalsOp::Minimum, 0},
        {"negative operation leaves 0", {"3", "4"}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records of earlier cases stay in the folder. They don't disturb the totals, because only
        // the ids handed over are summed.
        const std::vector<int32_t> ids = addNumbers(c.values);
        TotalsSet totals;
        totals.Count = 1;
        totals.FieldIds[0] = numberField;
        totals.Ops[0] = c.op;
        totals.Titles[0] = QStringLiteral("T=");
        // This call also fills totals.Values, so it has to come before the check of the number.
        const QString text = qeTotalsText(int32_t(ids.size()), ids, totals);
        EXPECT_DOUBLE_EQ(totals.Values[0], c.expected);
        EXPECT_TRUE(text.startsWith(QStringLiteral("T="))) << qPrintable(text);
    }
}

TEST_F(ResultLists, TotalsJoinTitlesAndValuesAndOverNoRecordsAreZero)
{
    const std::vector<int32_t> ids = addNumbers({"2", "5"});
    TotalsSet totals;
    totals.Count = 2;
    totals.FieldIds = {numberField, numberField};
    totals.Ops = {TotalsOp::Sum, TotalsOp::Count};
    totals.Titles = {QStringLiteral("Sum "), QStringLiteral(" n=")};
    // Nothing is put between the parts: the blank before "n=" comes from the second title. The sum
    // is 2 + 5 = 7.
    EXPECT_EQ(qeTotalsText(2, ids, totals), QStringLiteral("Sum 7 n=2"));
    // The same totals object is used again, so the 7 and 2 of the call before must be reset even
    // though there is no record to add.
    EXPECT_EQ(qeTotalsText(0, {}, totals), QStringLiteral("Sum 0 n=0"));
    EXPECT_EQ(totals.Values[0], 0.0);
}

TEST_F(ResultLists, PruningRemovesTheRowsOfRecordsThatAreGoneAndOnlyThose)
{
    const std::vector<int32_t> ids = addNumbers({"1", "2", "3", "4"});
    grid::Grid grid;
    const std::vector<int32_t> order{0, 1, 2, 3};
    // The order list holds indexes into ids, here the plain sequence, so the rows can be compared
    // with ids directly.
    tsSetRecordRows(grid, ids, 4, order, false);
    std::vector<int32_t> listed;
    int32_t count = 0;

    qePruneDeletedRows(grid);
    tsGetListedRecordIds(grid, count, listed, false);
    EXPECT_EQ(listed, ids); // nothing to prune: nothing changes

    // One record from the middle and the last one go, so pruning has to cope with rows moving up
    // and with the end of the grid.
    EXPECT_TRUE(engine::ffDeleteEl(ids[1]));
    EXPECT_TRUE(engine::ffDeleteEl(ids[3]));
    // The caches are emptied after deleting, so that pruning doesn't judge the rows by what was
    // read before.
    neClearCaches();
    qePruneDeletedRows(grid);
    tsGetListedRecordIds(grid, count, listed, false);
    EXPECT_EQ(listed, (std::vector<int32_t>{ids[0], ids[2]}));
}

TEST_F(ResultLists, SteppingMovesTheCurrentRowUpOrDown)
{
    const std::vector<int32_t> ids = addNumbers({"1", "2", "3"});
    grid::Grid grid;
    // The order is reversed, so the rows from top to bottom are ids[2], ids[1], ids[0]. A step
    // down therefore leads to a lower index in ids.
    tsSetRecordRows(grid, ids, 3, {2, 1, 0}, false);
    tsSelectRecordRow(grid, ids[1]);
    // The column named "-1" holds the record id of a row. Reading it through the current row shows
    // where the selection really is.
    const auto currentId = [&] { return grid.cellValue(grid.currentRow(), grid.columnNumber(QStringLiteral("-1"))).toInt(); };
    ASSERT_EQ(currentId(), ids[1]);
    tsGridStepRow(grid, 2);
    EXPECT_EQ(currentId(), ids[0]);
    tsGridStepRow(grid, 2); // already the last row
    EXPECT_EQ(currentId(), ids[0]);
    tsGridStepRow(grid, 1);
    // Two steps up lead from the bottom row over ids[1] to the top row.
    tsGridStepRow(grid, 1);
    EXPECT_EQ(currentId(), ids[2]);
    // A direction other than 1 and 2 leaves the current row alone. From the top row a mistaken
    // step down would show here.
    tsGridStepRow(grid, 3);
    EXPECT_EQ(currentId(), ids[2]);
}

} // namespace
