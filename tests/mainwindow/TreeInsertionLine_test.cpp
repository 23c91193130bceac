// Where the insertion line of a folder drag stands, from a made-up tree whose rows are 240 twips
// high and whose labels end at a given width.
#include "mainwindow/FolderTreeDrag.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korva;

namespace {

constexpr double rowHeight = 240;

// Rows of 240 twips: row n holds "root<n+1>" with a label from 200 to 200 + labelEnd twips.
TreeHitTest rows(int count, double labelEnd)
{
    return [=](double x, double y) {
        const auto row = int(std::floor(y / rowHeight));
        if (y < 0 || row >= count || x < 200 || x > 200 + labelEnd)
            return QString();
        return QStringLiteral("root%1").arg(row + 1);
    };
}

TEST(TreeInsertionLine, TheHalfOfTheRowTellsAboveFromBelow)
{
    const struct {
        const char* name;
        double y;
        int16_t side;
        double top;
    } cases[] = {
        // Row 2 spans 240..479 twips: the upper half puts the line above it (the row's top, less
        // one pixel, + 30), the lower half under it (its bottom + 15).
        { "upper half", 250, 1, 225 + 30 },
        { "lower half", 470, -1, 480 + 15 },
        { "just above the middle", 345, 1, 225 + 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TreeInsertionLine line = findTreeInsertionLine(rows(3, 1000), c.y, 3000, 15);
        ASSERT_TRUE(line.found);
        EXPECT_EQ(line.nodeKey, QStringLiteral("root2"));
        EXPECT_EQ(line.side, c.side);
        EXPECT_DOUBLE_EQ(line.top, c.top);
    }
}

TEST(TreeInsertionLine, TheLineSpansTheLabelsOfTheRow)
{
    // Columns 10, 110, 210: 210 is the first on a label; the label runs from 200 to 1200 twips.
    const TreeInsertionLine line = findTreeInsertionLine(rows(3, 1000), 100, 3000, 15);
    ASSERT_TRUE(line.found);
    EXPECT_DOUBLE_EQ(line.left, 190);
    EXPECT_DOUBLE_EQ(line.width, 1210 - 190 + 50);
}

TEST(TreeInsertionLine, ARowWithoutNodesKeepsTheLastLine)
{
    EXPECT_FALSE(findTreeInsertionLine(rows(3, 1000), 5000, 3000, 15).found);
    // A label narrower than the columns' step can lie between two columns.
    EXPECT_FALSE(findTreeInsertionLine(rows(3, 5), 100, 3000, 15).found);
}

TEST(TreeInsertionLine, TheSearchStopsAtItsReach)
{
    // One row 5,000 twips high: from the pixel row at 2,490 both searches stop after 67 rows,
    // 1,005 twips away, and the tie puts the line above.
    const TreeHitTest tall = [](double x, double y) {
        return y >= 0 && y < 5000 && x >= 0 && x < 500 ? QStringLiteral("root9") : QString();
    };
    const TreeInsertionLine line = findTreeInsertionLine(tall, 2500, 3000, 15);
    ASSERT_TRUE(line.found);
    EXPECT_EQ(line.side, 1);
    EXPECT_DOUBLE_EQ(line.top, 2490 - 1005 + 30);
    EXPECT_DOUBLE_EQ(line.left, -10);
    EXPECT_DOUBLE_EQ(line.width, 510 + 10 + 50);
}

} // namespace
