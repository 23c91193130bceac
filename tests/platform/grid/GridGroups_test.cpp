/*
 * Checks how a grid arranges its records in groups: the order of header, record and footer rows,
 * the calculated texts, folding, sorting and the way back to plain rows. Each test starts from the
 * same five sales, adds one or more group levels and reads the result back by position. The grid
 * brings its groups up to date when it is next read, so a test changes a value and simply asks
 * again. Group rows take positions of their own, so a position is turned into a row number before
 * any text is read.
 */
#include "platform/grid/Grid.h"

#include "platform/ui/testing/Driver.h"

#include "GridFixture.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace korva::grid;
using namespace korva::ui::testing;
using korva::grid::testing::makeGrid;
using namespace Qt::Literals::StringLiterals;

namespace {

// Towns and amounts; column 1 "town", 2 "amount" (double), 3 "country".
std::unique_ptr<Grid> salesGrid()
{
    // Starts without columns so that the three added below get the numbers 1 to 3 that the tests
    // use.
    auto grid = makeGrid(0, 0, QSize(500, 400));
    grid->addColumn(QStringLiteral("town"), QStringLiteral("Town"));
    grid->addColumn(QStringLiteral("amount"), QStringLiteral("Amount"));
    grid->addColumn(QStringLiteral("country"), QStringLiteral("Country"));
    grid->setColumnDataType(2, DataType::Double);
    const struct {
        const char* town;
        double amount;
        const char* country;
    } rows[] = {{"Oslo", 10, "NO"}, {"Bergen", 5, "NO"}, {"Oslo", 20, "NO"}, {"Lund", 7, "SE"}, {"Bergen", 1.5, "NO"}};
    // The towns come in mixed order, Oslo and Bergen twice each, so grouping has to bring equal
    // values together.
    for (const auto& r : rows)
        grid->appendRow(QVariantList{QString::fromUtf8(r.town), r.amount, QString::fromUtf8(r.country)});
    return grid;
}

// GroupCalc(n) counts from 1 and reads the n-th entry of calcs, so the order of the loop must
// match the labels in the text: Count is 1, Maximum 2, Minimum 3, Sum 4 and Average 5. The
// literals ' ' and ' Count ' join into the two spaces that the expected footers begin with.
GroupDef footerGroup(const QString& key)
{
    GroupDef g;
    g.columnKey = key;
    g.footerShown = true;
    g.footerText = QStringLiteral(
        "' ' & ' Count ' & GroupCalc(1) & ' Max ' & GroupCalc(2) & ' Min ' & GroupCalc(3) & ' Sum ' & GroupCalc(4)"
        " & ' Avg ' & GroupCalc(5)");
    for (CalcKind kind : {CalcKind::Count, CalcKind::Maximum, CalcKind::Minimum, CalcKind::Sum, CalcKind::Average})
        g.calcs.push_back({kind, QStringLiteral("amount")});
    return g;
}

// Each row in display order: "H:text", "F:text" or the town of a record row.
QStringList layout(const Grid& grid)
{
    QStringList out;
    // Position 0 is the header row, so the rows start at 1; rowCount() includes the group rows.
    for (int p = 1; p <= grid.rowCount(); ++p) {
        const int row = grid.rowAtPosition(p);
        switch (grid.rowKind(row)) {
        case RowKind::GroupHeader:
            out << u"H:" + grid.groupRowText(row);
            break;
        case RowKind::GroupFooter:
            out << u"F:" + grid.groupRowText(row);
            break;
        case RowKind::Record:
            out << grid.cellText(row, 1);
            break;
        }
    }
    return out;
}

} // namespace

TEST(GridGroups, GroupsComputeTheirCalculations)
{
    auto grid = salesGrid();
    grid->addGroup(footerGroup(QStringLiteral("town")));
    EXPECT_EQ(layout(*grid),
        (QStringList{
            u"H:Town: Bergen"_s, u"Bergen"_s, u"Bergen"_s, u"F:  Count 2 Max 5 Min 1.5 Sum 6.5 Avg 3.25"_s,
            u"H:Town: Lund"_s, u"Lund"_s, u"F:  Count 1 Max 7 Min 7 Sum 7 Avg 7"_s,
            u"H:Town: Oslo"_s, u"Oslo"_s, u"Oslo"_s, u"F:  Count 2 Max 20 Min 10 Sum 30 Avg 15"_s}));
    EXPECT_EQ(grid->recordRowCount(), 5);
    // A group row has no record behind it, hence the data index -1.
    EXPECT_EQ(grid->rowDataIndex(grid->rowAtPosition(1)), -1);

    // A changed value reaches the calculations at the next look.
    grid->setCellValue(grid->rowAtPosition(9), 2, 40);
    // Position 9 held Oslo's 10, now 40; with the 20 beside it the sum is 60 and the average 30.
    // Position 11 is that group's footer.
    EXPECT_EQ(grid->groupRowText(grid->rowAtPosition(11)), u"  Count 2 Max 40 Min 20 Sum 60 Avg 30"_s);

    // A new grouping value moves the row to its new group at the next look; the same value
    // written again (a row filled as it comes into view) moves nothing.
    const int lund = grid->rowAtPosition(6);
    grid->setCellValue(lund, 1, QStringLiteral("Lund"));
    EXPECT_EQ(grid->rowAtPosition(6), lund);
    grid->setCellValue(lund, 1, QStringLiteral("Oslo"));
    // Lund's 7 joins 40 and 20, so the average is 67 / 3. The Lund group has lost its last row,
    // and its header and footer go with it.
    EXPECT_EQ(layout(*grid),
        (QStringList{u"H:Town: Bergen"_s, u"Bergen"_s, u"Bergen"_s, u"F:  Count 2 Max 5 Min 1.5 Sum 6.5 Avg 3.25"_s,
            u"H:Town: Oslo"_s, u"Oslo"_s, u"Oslo"_s, u"Oslo"_s, u"F:  Count 3 Max 40 Min 7 Sum 67 Avg 22.3333333333333"_s}));
}

TEST(GridGroups, SummariesInTheHeaderAndCalculationsWithoutAColumn)
{
    auto grid = salesGrid();
    GroupDef g;
    g.columnKey = QStringLiteral("country");
    g.headerText = QStringLiteral("GroupColCaption & ': ' & GroupingValue & ','&' ' & ' Sum' & GroupCalc(1) & ' X' & GroupCalc(2)");
    // A calculation over an unknown column gives an empty text and no error, so the header ends in
    // a bare " X". The first one adds 10 + 5 + 20 + 1.5 = 36.5 for NO.
    g.calcs = {{CalcKind::Sum, QStringLiteral("amount")}, {CalcKind::Maximum, QStringLiteral("nosuchcolumn")}};
    grid->addGroup(g);
    EXPECT_EQ(layout(*grid),
        (QStringList{u"H:Country: NO,  Sum36.5 X"_s, u"Oslo"_s, u"Bergen"_s, u"Oslo"_s, u"Bergen"_s,
            u"H:Country: SE,  Sum7 X"_s, u"Lund"_s}));
}

TEST(GridGroups, NestedLevelsCollapseAndExpand)
{
    auto grid = salesGrid();
    GroupDef country;
    country.columnKey = QStringLiteral("country");
    grid->addGroup(country);
    GroupDef town;
    town.columnKey = QStringLiteral("town");
    town.headerText = QStringLiteral("GroupingValue");
    grid->addGroup(town);
    EXPECT_EQ(layout(*grid),
        (QStringList{u"H:Country: NO"_s, u"H:Bergen"_s, u"Bergen"_s, u"Bergen"_s, u"H:Oslo"_s, u"Oslo"_s,
            u"Oslo"_s, u"H:Country: SE"_s, u"H:Lund"_s, u"Lund"_s}));

    grid->setAllGroupsCollapsed(true);
    // Only the outer headers are left in view.
    EXPECT_EQ(grid->lastVisiblePosition(), 8);
    // y 47 lies in the second row shown. With everything folded that is the SE header at position
    // 8, because folded rows take no height but keep their positions.
    const HitResult second = grid->hitTest(QPoint(100, 22 + 20 + 5));
    EXPECT_EQ(second.area, HitArea::GroupRow);
    EXPECT_EQ(grid->groupRowText(second.row), u"Country: SE"_s);

    grid->setAllGroupsCollapsed(false);
    EXPECT_EQ(grid->lastVisiblePosition(), 10);

    // A click on the glyph of the Bergen header folds its two rows away; regrouping keeps it folded.
    const int bergen = grid->rowAtPosition(2);
    // x 20 is on the glyph of a second-level header, and y 52 is in the middle of the second row.
    click(grid->viewport(), QPoint(4 + 12 + 4, 22 + 20 + 10));
    EXPECT_TRUE(grid->groupCollapsed(bergen));
    // Positions 3 and 4 are folded away, so the third row shown is the Oslo header at position 5.
    EXPECT_EQ(grid->hitTest(QPoint(100, 22 + 40 + 5)).row, grid->rowAtPosition(5));
    grid->regroup();
    // The header is looked up again by position, so the check does not depend on its row number
    // outliving the regrouping.
    EXPECT_TRUE(grid->groupCollapsed(grid->rowAtPosition(2)));
    EXPECT_EQ(grid->lastVisiblePosition(), 10);
    EXPECT_EQ(grid->hitTest(QPoint(100, 22 + 40 + 5)).position, 5);
}

TEST(GridGroups, RemovingGroupsRestoresPlainRows)
{
    auto grid = salesGrid();
    grid->addGroup(footerGroup(QStringLiteral("town")));
    // Five records plus a header and a footer for each of the three towns.
    EXPECT_EQ(grid->rowCount(), 11);
    grid->removeAllGroups();
    EXPECT_EQ(grid->rowCount(), 5);
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(grid->rowKind(grid->rowAtPosition(p)), RowKind::Record);

    // New rows join their group at the next look.
    grid->addGroup(footerGroup(QStringLiteral("town")));
    grid->appendRow(QVariantList{QStringLiteral("Lund"), 3, QStringLiteral("SE")});
    // The new row lands at position 7 and pushes the Lund footer from 7 to 8, where 7 and 3 now
    // add up to 10.
    EXPECT_EQ(grid->groupRowText(grid->rowAtPosition(8)), u"  Count 2 Max 7 Min 3 Sum 10 Avg 5"_s);
}

TEST(GridGroups, SortingKeepsTheGroupsAndADescendingGroupColumnReversesThem)
{
    auto grid = salesGrid();
    GroupDef g;
    g.columnKey = QStringLiteral("town");
    g.headerText = QStringLiteral("GroupingValue");
    grid->addGroup(g);
    // Sorting by amount reorders the rows inside each group only: Oslo's 20 comes before its 10,
    // yet Bergen still leads with 5.
    grid->setColumnSort(2, SortFlag::Descending);
    grid->sortByFlaggedColumns();
    QStringList amounts;
    for (int p = 1; p <= grid->rowCount(); ++p) {
        const int row = grid->rowAtPosition(p);
        amounts << (grid->rowKind(row) == RowKind::Record ? grid->cellText(row, 2) : grid->groupRowText(row));
    }
    EXPECT_EQ(amounts.join(u' '), u"Bergen 5 1.5 Lund 7 Oslo 20 10"_s);

    // The flag on the grouping column itself sets the order of the groups, and takes effect here
    // with regroup().
    grid->setColumnSort(1, SortFlag::Descending);
    grid->regroup();
    EXPECT_EQ(grid->groupRowText(grid->rowAtPosition(1)), u"Oslo"_s);
}
