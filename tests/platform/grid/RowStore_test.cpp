#include "platform/grid/RowStore.h"

#include <gtest/gtest.h>

#include <random>

using korva::grid::RowKind;
using korva::grid::RowStore;

TEST(RowStore, ImplicitOrderUntilRowsMove)
{
    RowStore rows;
    rows.setRecordCount(2'000'000);
    EXPECT_EQ(rows.count(), 2'000'000);
    EXPECT_EQ(rows.rowAt(0), 1);
    EXPECT_EQ(rows.rowAt(1'999'999), 2'000'000);
    EXPECT_EQ(rows.indexOf(1'000'000), 999'999);
    EXPECT_EQ(rows.dataIndex(7), 6);
    // One state byte a row while the order is implicit.
    EXPECT_LE(rows.memoryBytes(), 2'000'000u * 1 + 1024);

    EXPECT_TRUE(rows.remove(2));
    EXPECT_FALSE(rows.remove(2));
    EXPECT_EQ(rows.count(), 1'999'999);
    EXPECT_EQ(rows.rowAt(1), 3);
    EXPECT_EQ(rows.indexOf(2), -1);
    EXPECT_EQ(rows.indexOf(3), 1);
    // Once rows moved: the state byte, the order and its inverse.
    EXPECT_LE(rows.memoryBytes(), 2'000'000u * 9 + 1024);
    // A removed row's number is never handed out again.
    EXPECT_EQ(rows.appendRecord(), 2'000'001);
    EXPECT_EQ(rows.indexOf(2'000'001), rows.count() - 1);
}

// Shown ordinals must agree with a plain walk whatever rows are hidden, across block borders.
TEST(RowStore, ShownOrdinalsAgreeWithAWalk)
{
    RowStore rows;
    rows.setRecordCount(5000);
    std::mt19937 random(7);
    for (int k = 0; k < 1200; ++k)
        rows.setHidden(1 + static_cast<int>(random() % 5000), true);
    rows.setHidden(1, true);
    rows.setHidden(5000, true);
    rows.setFolded(2048, true);
    std::vector<int> shown;
    for (int i = 0; i < rows.count(); ++i)
        if (rows.shownAt(i))
            shown.push_back(i);
    ASSERT_EQ(rows.shownCount(), static_cast<int>(shown.size()));
    for (int ordinal = 0; ordinal < static_cast<int>(shown.size()); ordinal += 37) {
        SCOPED_TRACE(ordinal);
        EXPECT_EQ(rows.indexOfShown(ordinal), shown[ordinal]);
        EXPECT_EQ(rows.shownOrdinalOf(shown[ordinal]), ordinal);
    }
    EXPECT_EQ(rows.indexOfShown(static_cast<int>(shown.size())), -1);
    EXPECT_EQ(rows.nextShown(0, 1), shown.front());
    EXPECT_EQ(rows.nextShown(rows.count() - 1, -1), shown.back());

    // Reordering keeps each row's hidden state with the row.
    std::vector<int32_t> reversed = rows.recordOrder();
    std::reverse(reversed.begin(), reversed.end());
    rows.setOrder(reversed);
    EXPECT_EQ(rows.shownCount(), static_cast<int>(shown.size()));
    EXPECT_FALSE(rows.shownAt(0));
    EXPECT_EQ(rows.nextShown(0, 1), rows.count() - 1 - shown.back());
}

TEST(RowStore, SelectionAsIndexRanges)
{
    RowStore rows;
    rows.setRecordCount(10);
    rows.selectIndexes(2, 4, true);
    rows.setSelected(8, true);
    rows.setSelected(10, true);
    using Ranges = std::vector<std::pair<int, int>>;
    EXPECT_EQ(rows.selectedIndexRanges(), (Ranges{{2, 4}, {7, 7}, {9, 9}}));
    EXPECT_EQ(rows.selectedCount(), 5);
    rows.remove(4); // index 3 inside the first range
    EXPECT_EQ(rows.selectedIndexRanges(), (Ranges{{2, 3}, {6, 6}, {8, 8}}));
    EXPECT_EQ(rows.selectedCount(), 4);
    rows.clearSelection();
    EXPECT_TRUE(rows.selectedIndexRanges().empty());
    rows.selectAll();
    EXPECT_EQ(rows.selectedIndexRanges(), (Ranges{{0, 8}}));
}

// Clearing and listing start where the selection begins; rows that move to lower indexes, or a
// row selected above the others, are still found.
TEST(RowStore, ASelectionIsFoundWhereverItsRowsMove)
{
    using Ranges = std::vector<std::pair<int, int>>;
    RowStore rows;
    rows.setRecordCount(3000);
    rows.setSelected(2500, true);
    rows.setSelected(2000, true);
    EXPECT_EQ(rows.selectedIndexRanges(), (Ranges{{1999, 1999}, {2499, 2499}}));
    std::vector<int32_t> reversed = rows.recordOrder();
    std::reverse(reversed.begin(), reversed.end());
    rows.setOrder(reversed);
    EXPECT_EQ(rows.selectedIndexRanges(), (Ranges{{500, 500}, {1000, 1000}}));
    rows.clearSelection();
    EXPECT_EQ(rows.selectedCount(), 0);
    EXPECT_FALSE(rows.selected(2000));
    EXPECT_FALSE(rows.selected(2500));

    rows.setSelected(2999, true); // index 1
    rows.removeMany({3000});      // the row above it goes: it moves to index 0
    EXPECT_EQ(rows.selectedIndexRanges(), (Ranges{{0, 0}}));
    rows.clearSelection();
    EXPECT_FALSE(rows.selected(2999));
    const int group = rows.makeGroupRow(RowKind::GroupHeader, 1);
    std::vector<int32_t> withGroup{group};
    for (const int32_t row : rows.recordOrder())
        withGroup.push_back(row);
    rows.setOrder(withGroup);
    rows.setSelected(1, true); // the last index
    rows.setSelected(group, true);
    EXPECT_EQ(rows.selectedIndexRanges(), (Ranges{{0, 0}, {2999, 2999}}));
    rows.dropGroupRows();
    EXPECT_EQ(rows.selectedIndexRanges(), (Ranges{{2998, 2998}}));
}

TEST(RowStore, GroupRowsLiveBesideRecordRows)
{
    RowStore rows;
    rows.setRecordCount(3);
    const int header = rows.makeGroupRow(RowKind::GroupHeader, 0);
    const int footer = rows.makeGroupRow(RowKind::GroupFooter, 0);
    rows.setOrder({header, 1, 2, 3, footer});
    EXPECT_EQ(rows.count(), 5);
    EXPECT_EQ(rows.recordCount(), 3);
    EXPECT_EQ(rows.kind(header), RowKind::GroupHeader);
    EXPECT_EQ(rows.dataIndex(header), -1);
    EXPECT_EQ(rows.indexOf(footer), 4);
    EXPECT_EQ(rows.recordOrder(), (std::vector<int32_t>{1, 2, 3}));
    rows.dropGroupRows();
    EXPECT_EQ(rows.count(), 3);
    EXPECT_FALSE(rows.exists(header));
    EXPECT_EQ(rows.rowAt(0), 1);
}
