// Putting record lists into a record grid: the order of the rows, and groups with their header
// and footer texts, summaries, look, collapsing and the one-time widening of the first column.
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "platform/grid/Grid.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "tableview/GridSelection.h"
#include "tableview/GroupedRows.h"
#include "tableview/TableStyleApply.h"

#include <QDir>

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// These ids turn up again as text: a style names a column by them, and columnNumber finds a column
// under the same number written as a string.
constexpr int32_t kindField = 11;
constexpr int32_t amountField = 12;
constexpr int32_t shelfField = 13; // not a column of the style

// The fixture stores one form and five records once per test. A test then builds a style text with
// style(), puts it and the records into a grid with show(), and compares what rows() reads back.
class GroupedRows : public DatabaseFixture {
protected:
    GroupedRows()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Group 5 and its user exist next to the administrator so that a test can go on under a
        // login with fewer rights.
        loginAdministrator({ { 5, "Staff", 2, {}, {} } }, { { 2, "Ann", 5 } });
        // The post-increment hands the old count to formAt, so with n forms the new one takes slot
        // n and the count becomes n + 1. The slot is reset before it is filled.
        FormDef& form = formAt(int16_t(gDatabase.head.FormCount++));
        form = FormDef {};
        form.Id = 1;
        form.Name = QStringLiteral("Stock");
        for (const auto& [id, name, type] : { std::tuple { kindField, "Kind", "0" }, std::tuple { amountField, "Amount", "5" },
                 std::tuple { shelfField, "Shelf", "0" } }) {
            ElementDef element;
            element.Id = id;
            element.Kind = ElText;
            element.Name = QString::fromLatin1(name);
            ParSet(element.Params, QStringLiteral("ttype"), QString::fromLatin1(type));
            form.Elements.push_back(element);
        }
        // The count is kept apart from the vector, so it is set after the loop has added the last
        // element.
        form.ElementCount = int16_t(form.Elements.size());
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        // The expected numbers of the tests come from this table. Kind A has amounts 5, 4 and 3:
        // sum 12, count 3, average 4. Kind B has 3 and 4: sum 7, count 2. Shelf "low" holds one A
        // and one B, "top" two A and one B.
        const struct {
            const char* kind;
            const char* amount;
            const char* shelf;
        } records[] = { { "A", "5", "top" }, { "B", "3", "low" }, { "A", "4", "low" }, { "B", "4", "top" }, { "A", "3", "top" } };
        for (const auto& r : records)
            ids.push_back(addListedRecordOfForm(folder, 1,
                { { kindField, QString::fromLatin1(r.kind) }, { amountField, QString::fromLatin1(r.amount) },
                    { shelfField, QString::fromLatin1(r.shelf) } }));
    }

    // The style: kind and amount shown, grouped by kind, plus the given keys.
    using Keys = std::vector<std::pair<const char*, const char*>>;
    // The given keys are set after the basic ones, so a key named in both takes the later value:
    // passing ts_group_id0 replaces the grouping by kind.
    static QString style(const Keys& more = {})
    {
        QString s = params({ { "ts_form_id", "1" }, { "ts_col_n", "2" }, { "ts_col_id0", "11" }, { "ts_col_id1", "12" },
            { "ts_group_id0", "11" } });
        for (const auto& [key, value] : more)
            ParSet(s, QString::fromUtf8(key), QString::fromUtf8(value));
        return s;
    }

    // The grid styled as tsSet leaves it: its Tag holds the style.
    static void styleGrid(grid::Grid& grid, const QString& style)
    {
        // The calls that put in the records take no style argument, so the Tag has to hold the
        // style before they run.
        tsSet(nullptr, grid, style);
        grid.setTag(style);
    }

    // Styling comes first because the rows are grouped by columns that the style creates. The
    // number of records is passed separately and may be smaller than the list.
    void show(grid::Grid& grid, const QString& style)
    {
        styleGrid(grid, style);
        tsSetRecordRowsPlain(grid, ids, int32_t(ids.size()), false);
    }

    // The rows top down: "H " and a header's text, "F " and a footer's text, "." a record.
    static QStringList rows(const grid::Grid& grid)
    {
        // Grouping moves rows, so the walk goes by position, starting below the header rows, and
        // turns each position into a row number before asking for kind and text. Records are
        // reduced to a dot, which keeps the expected lists independent of the order inside a
        // group.
        QStringList out;
        for (int p = grid.headerRowCount(); p < grid.headerRowCount() + grid.rowCount(); ++p) {
            const int row = grid.rowAtPosition(p);
            switch (grid.rowKind(row)) {
            case grid::RowKind::GroupHeader:
                out << QStringLiteral("H ") + grid.groupRowText(row);
                break;
            case grid::RowKind::GroupFooter:
                out << QStringLiteral("F ") + grid.groupRowText(row);
                break;
            case grid::RowKind::Record:
                out << QStringLiteral(".");
                break;
            }
        }
        return out;
    }

    int32_t folder = 0;
    // In the order of the table in SetUp, so ids[0] is the record with A, 5 and top.
    std::vector<int32_t> ids;
};

} // namespace

TEST_F(GroupedRows, TheListOrDoesTheOrderDecideWhichRecordEachRowShows)
{
    grid::Grid grid;
    styleGrid(grid, params({ { "ts_form_id", "1" }, { "ts_col_n", "1" }, { "ts_col_id0", "11" } }));
    // Unlike the grid's own row calls in rows(), tsGetRowRecordId is given the position itself.
    const auto shown = [&grid] {
        std::vector<int32_t> out;
        for (int p = grid.headerRowCount(); p < grid.headerRowCount() + grid.rowCount(); ++p)
            out.push_back(tsGetRowRecordId(grid, p));
        return out;
    };
    // A lone -1 means the order of the list. With a count of 3 the last two of the five ids are
    // left out.
    tsSetRecordRows(grid, ids, 3, { -1 }, false);
    EXPECT_EQ(shown(), (std::vector<int32_t> { ids[0], ids[1], ids[2] }));
    // The order holds indexes into the list counted from 0, so 4, 0, 2 shows the fifth, first and
    // third record.
    tsSetRecordRows(grid, ids, 3, { 4, 0, 2 }, false);
    EXPECT_EQ(shown(), (std::vector<int32_t> { ids[4], ids[0], ids[2] }));
    EXPECT_EQ(grid.groupCount(), 0);
    tsSetRecordRowsPlain(grid, ids, 0, false);
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST_F(GroupedRows, GroupFootersSumEveryRecordBeforeAnyRowIsSeen)
{
    // The grid is not shown or drawn in this test, so the sums cannot depend on rows being filled
    // as they come into view.
    grid::Grid grid;
    show(grid,
        style({ { "ts_grcalc0f0", "12" }, { "ts_grcalc0o0", "0" }, { "ts_grcalc0t0", "Sum" }, { "ts_grcalc0f1", "12" },
            { "ts_grcalc0o1", "2" }, { "ts_grcalc0t1", "n=" } }));
    EXPECT_EQ(rows(grid),
        (QStringList { "H Kind: A", ".", ".", ".", "F   Sum12 n=3", "H Kind: B", ".", ".", "F   Sum7 n=2" }));
    // The footer is kept as a formula: quoted texts joined by & with GroupCalc(n) for the n-th
    // summary. For group A, ' ' and ' Sum' give two spaces and the title, then come 12, ' n=' and
    // 3.
    EXPECT_EQ(grid.group(0).footerText, QStringLiteral("' ' & ' Sum' & GroupCalc(1) & ' n=' & GroupCalc(2)"));
}

TEST_F(GroupedRows, SummaryTextsFollowTheStyle)
{
    // In a slot's keys f is the field, o the operation and t the title; operations 0 to 4 are sum,
    // average, count, minimum and maximum. Slots 0 and 2 with operations 3 and 1 therefore give 3
    // and 4 for group A. The quoted title must be escaped in the formula, or its own quote would
    // end the text early.
    const struct {
        const char* name;
        Keys keys;
        QStringList groupA; // the rows of group A
    } cases[] = {
        { "no summaries and no footer: the header ends in a comma and a space", { { "ts_gr_no_footer0", "1" } },
            { "H Kind: A, ", ".", ".", "." } },
        { "no summaries with a footer: no footer row", {}, { "H Kind: A", ".", ".", "." } },
        { "summaries in the header", { { "ts_gr_no_footer0", "1" }, { "ts_grcalc0f0", "12" }, { "ts_grcalc0o0", "4" },
              { "ts_grcalc0t0", "max " } },
            { "H Kind: A,  max 5", ".", ".", "." } },
        { "empty slots take no number", { { "ts_grcalc0f0", "12" }, { "ts_grcalc0o0", "3" }, { "ts_grcalc0f2", "12" },
              { "ts_grcalc0o2", "1" } },
            { "H Kind: A", ".", ".", ".", "F   3 4" } },
        { "an unknown operation and a field without a column take no number",
            { { "ts_grcalc0f0", "12" }, { "ts_grcalc0o0", "7" }, { "ts_grcalc0f1", "13" }, { "ts_grcalc0o1", "2" },
                { "ts_grcalc0f2", "12" }, { "ts_grcalc0o2", "0" }, { "ts_grcalc0t2", "s" } },
            { "H Kind: A", ".", ".", ".", "F   s12" } },
        { "a title with quotes stays a title", { { "ts_grcalc0f0", "12" }, { "ts_grcalc0o0", "2" },
              { "ts_grcalc0t0", "Bob's' & GroupCalc(1) & '" } },
            { "H Kind: A", ".", ".", ".", "F   Bob's' & GroupCalc(1) & '3" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid for each case, since a grid's Tag and groups outlast a call.
        grid::Grid grid;
        show(grid, style(c.keys));
        EXPECT_EQ(rows(grid).mid(0, int(c.groupA.size())), c.groupA);
    }
}

TEST_F(GroupedRows, AFieldTheStyleDoesNotShowGetsAHiddenColumnToGroupBy)
{
    grid::Grid grid;
    show(grid, style({ { "ts_group_id0", "13" }, { "ts_group_id1", "11" } }));
    const int column = grid.columnNumber(QStringLiteral("13"));
    // The column number is used in the next calls, so the test stops here if the column was not
    // made.
    ASSERT_GT(column, 0);
    EXPECT_TRUE(grid.columnHidden(column));
    EXPECT_EQ(grid.columnCaption(column), QStringLiteral("Shelf"));
    // Shelf is level 0 and kind level 1, and both levels sort by their text. Under "low" that
    // gives one A and one B, under "top" two A and one B.
    EXPECT_EQ(rows(grid),
        (QStringList { "H Shelf: low", "H Kind: A", ".", "H Kind: B", ".", "H Shelf: top", "H Kind: A", ".", ".", "H Kind: B",
            "." }));

    grid::Grid ungrouped;
    show(ungrouped, style({ { "ts_group_id0", "0" }, { "ts_group_id1", "11" } }));
    EXPECT_EQ(ungrouped.groupCount(), 0) << "levels end at the first level without a field";
    EXPECT_EQ(ungrouped.rowCount(), 5);
}

TEST_F(GroupedRows, ARecordTheUserMayNotReadShowsNothingInTheGroups)
{
    // Field -201 "1": only groups of full rights may read the record.
    ids.push_back(addListedRecordOfForm(folder, 1, { { kindField, "Secret" }, { amountField, "1000" }, { -201, "1" } }));
    loginAs(1);
    // Records were cached under the administrator's login; emptying the caches makes the grid read
    // them as the new user.
    neClearCaches();
    grid::Grid grid;
    show(grid, style({ { "ts_grcalc0f0", "12" }, { "ts_grcalc0o0", "0" } }));
    const QStringList shown = rows(grid);
    // The kind would give itself away in a group header and the amount in a footer sum, so the
    // group rows are searched for both.
    EXPECT_TRUE(shown.filter(QStringLiteral("Secret")).isEmpty()) << shown.join(QLatin1Char('|'));
    EXPECT_TRUE(shown.filter(QStringLiteral("1000")).isEmpty()) << shown.join(QLatin1Char('|'));
    EXPECT_TRUE(shown.contains(QStringLiteral("F   12"))) << "the records the user may read are summed";
}

TEST_F(GroupedRows, GroupRowsLookAsTheStyleSays)
{
    grid::Grid plain;
    show(plain, style());
    const grid::CellStyle header = plain.style(QStringLiteral("GroupHeader"));
    const grid::CellStyle footer = plain.style(QStringLiteral("GroupFooter"));
    EXPECT_EQ(header.backColor, QColor(230, 230, 230));
    EXPECT_EQ(footer.backColor, QColor(255, 255, 220));
    EXPECT_EQ(header.foreColor, QColor(Qt::black));
    EXPECT_TRUE(header.font->bold());
    EXPECT_FALSE(footer.font->bold());

    grid::Grid styled;
    show(styled,
        style({ { "ts_gr_font0", "0\r-1\rLiberation Serif\r14" }, { "ts_gr_font1", "0\r0\rLiberation Serif\r9" },
            { "ts_gr_backcol1", "65280" } }));
    // In the look keys the ending 0 belongs to the header and 1 to the footer, and the last part
    // of a font text is the point size. The colour 65280 is 0x00FF00, which is pure green.
    const grid::CellStyle header2 = styled.style(QStringLiteral("GroupHeader"));
    const grid::CellStyle footer2 = styled.style(QStringLiteral("GroupFooter"));
    EXPECT_EQ(header2.font->pointSize(), 14);
    EXPECT_EQ(footer2.font->pointSize(), 9);
    EXPECT_EQ(header2.backColor, QColor(Qt::black)) << "a colour key that is missing reads 0";
    EXPECT_EQ(footer2.backColor, QColor(0, 255, 0));
}

TEST_F(GroupedRows, GroupsStartCollapsedWhenTheStyleSays)
{
    grid::Grid grid;
    show(grid, style({ { "ts_collapse", "1" } }));
    const int first = grid.rowAtPosition(grid.headerRowCount());
    // Collapsing is a state of a group's header row, so the row must be one before it is asked.
    ASSERT_EQ(grid.rowKind(first), grid::RowKind::GroupHeader);
    EXPECT_TRUE(grid.groupCollapsed(first));
    grid::Grid open;
    show(open, style());
    EXPECT_FALSE(open.groupCollapsed(open.rowAtPosition(open.headerRowCount())));
}

TEST_F(GroupedRows, TheFirstStyleColumnIsWidenedOncePerStyle)
{
    grid::Grid grid;
    // Two levels, kind and shelf. The grid is styled without rows at first so that the width can
    // be read before the groups widen it.
    styleGrid(grid, style({ { "ts_group_id1", "13" } }));
    const int first = grid.columnNumber(QStringLiteral("11"));
    const int before = grid.columnWidth(first);
    tsSetRecordRowsPlain(grid, ids, 5, false);
    // The column grows by 10 pixels per group level: at 15 twips to the pixel, two levels add 300
    // twips.
    EXPECT_EQ(grid.columnWidth(first), before + 2 * 10 * gProgram.twipsPerPixelX);
    EXPECT_EQ(ParGet(grid.tag(), QStringLiteral("col4_group_resized")), QStringLiteral("1"));
    // The mark in the Tag keeps this second fill from adding the same width again.
    tsSetRecordRowsPlain(grid, ids, 2, false);
    EXPECT_EQ(grid.columnWidth(first), before + 2 * 10 * gProgram.twipsPerPixelX);

    tsSetRecordRowsPlain(grid, ids, 0, false);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.groupCount(), 2) << "an empty list keeps its groups set up";
}

TEST_F(GroupedRows, AGroupedGridWithSummariesIsDrawn)
{
    grid::Grid grid;
    grid.resize(520, 300);
    show(grid,
        style({ { "ts_grcalc0f0", "12" }, { "ts_grcalc0o0", "0" }, { "ts_grcalc0t0", "Sum: " }, { "ts_grcalc0f1", "12" },
            { "ts_grcalc0o1", "1" }, { "ts_grcalc0t1", "  Average: " }, { "ts_group_id1", "13" }, { "ts_header", "1" } }));
    grid.show();
    driver::runEvents();
    const QString shots = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    EXPECT_FALSE(driver::screenshot(&grid, shots + QStringLiteral("/grouped-grid.png")).isEmpty());
    // Both levels open with a header, so the first record stands two positions below the first
    // group row.
    const int firstRecord = grid.rowAtPosition(grid.headerRowCount() + 2);
    ASSERT_EQ(grid.rowKind(firstRecord), grid::RowKind::Record);
    EXPECT_FALSE(grid.cellText(firstRecord, grid.columnNumber(QStringLiteral("11"))).isEmpty())
        << "the rows in view were filled";
}
