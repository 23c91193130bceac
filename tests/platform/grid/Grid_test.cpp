/*
 * Checks the grid's behaviour without groups: filling rows on demand, hit testing, row and column
 * numbering, finding, sorting, selection, keys and scrolling. Most tests build a grid of known
 * pixel sizes with makeGrid(), act on it through its methods or simulated input, and read the
 * state back. Rows are filled during painting: the grid emits rowsNeeded for rows in view that are
 * not filled yet, and the handler writes their cells. Row numbers stay with a row for its
 * lifetime, while positions follow the display order and count the header row as 0 when there is
 * one.
 */
#include "platform/grid/Grid.h"
#include "platform/grid/GridAutomation.h"

#include "platform/ui/testing/Driver.h"

#include "GridFixture.h"

#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace korva::grid;
using namespace korva::ui::testing;
using korva::grid::testing::makeGrid;
using korva::grid::testing::paint;

namespace {

// Every row handed to rowsNeeded, in order.
struct FillRecorder {
    QList<int> rows;
    int calls = 0;
    // The connection keeps a pointer to this recorder, so the recorder must stay in place for as
    // long as the grid can still ask for rows. It writes a cell for each row asked for, as a real
    // window would.
    explicit FillRecorder(Grid& grid)
    {
        QObject::connect(&grid, &Grid::rowsNeeded, &grid, [this, &grid](const QList<int>& asked) {
            ++calls;
            rows += asked;
            for (int row : asked)
                grid.setCellValue(row, 1, QStringLiteral("filled %1").arg(row));
        });
    }
};

int rowsThatFit(const Grid& grid)
{
    // Rounds up so that a row cut off at the bottom counts as visible. In a view 300 px high, 278
    // px remain below the header, and (278 + 19) / 20 gives 14.
    return (grid.viewport()->height() - 22 + 19) / 20;
}

} // namespace

TEST(Grid, LazyFillingAsksOnlyForVisibleRows)
{
    // Starts with no rows, so the painting done while the grid is first shown asks for nothing
    // before the recorder is connected.
    auto grid = makeGrid(0, 3);
    FillRecorder filled(*grid);
    grid->setRowCount(2'000'000);
    paint(*grid);

    const int fit = rowsThatFit(*grid);
    ASSERT_GT(fit, 5);
    EXPECT_EQ(grid->firstVisiblePosition(), 1);
    EXPECT_EQ(grid->lastVisiblePosition(), fit);
    QList<int> expected;
    for (int r = 1; r <= fit; ++r)
        expected << r;
    // The rows in view come in display order, and none beyond them is asked for although there are
    // two million.
    EXPECT_EQ(filled.rows, expected);
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("filled 1"));

    // Painting again asks for nothing; scrolling asks only for the rows that came into view.
    paint(*grid);
    EXPECT_EQ(filled.calls, 1);
    grid->setTopPosition(1'000'001);
    paint(*grid);
    EXPECT_EQ(filled.calls, 2);
    EXPECT_EQ(filled.rows.size(), 2 * fit);
    // The first call left entries 0 to fit - 1, so index fit is the first row of the second call.
    EXPECT_EQ(filled.rows[fit], 1'000'001);
    EXPECT_EQ(grid->firstVisiblePosition(), 1'000'001);

    // Hidden rows are neither shown nor asked for.
    grid->setTopPosition(10);
    grid->setRowHidden(11, true);
    grid->setRowHidden(12, true);
    filled.rows.clear();
    paint(*grid);
    EXPECT_FALSE(filled.rows.contains(11));
    EXPECT_FALSE(filled.rows.contains(12));
    // From position 10, fit shown rows would end at 10 + fit - 1; the two hidden ones push the end
    // two further.
    EXPECT_EQ(grid->lastVisiblePosition(), 10 + fit + 1);

    // After forgetting, rows in view are asked for again.
    grid->forgetFilledRows();
    filled.rows.clear();
    paint(*grid);
    EXPECT_EQ(filled.rows.size(), fit);
    // Two bytes a row at most: the grid must not keep cells or objects for rows that were never
    // shown.
    EXPECT_LE(grid->memoryBytes(), 2'000'000u * 2);
}

TEST(Grid, EmptyOrHiddenGridHasNoVisiblePositions)
{
    auto grid = makeGrid(0, 2);
    EXPECT_EQ(grid->firstVisiblePosition(), -1);
    EXPECT_EQ(grid->lastVisiblePosition(), -1);
    grid->setRowCount(3);
    // Answered without a paint in between, so the range follows the row count at once.
    EXPECT_EQ(grid->lastVisiblePosition(), 3);
    grid->hide();
    EXPECT_EQ(grid->firstVisiblePosition(), -1);
}

TEST(Grid, HitTestAnswersTheCell)
{
    auto grid = makeGrid(100, 4);
    grid->setColumnHidden(2, true); // columns shown: c1 0-99, c3 100-199, c4 200-299
    // Row 2 now covers y 42 to 81 and row 3 starts at 82. The samples at y 81 and 83 lie on either
    // side of that edge.
    grid->setRowHeight(2, 40 * twipsPerPixel);
    const struct {
        const char* name;
        QPoint point;
        HitArea area;
        int row;
        const char* key;
    } cases[] = {
        {"header of c1", {10, 5}, HitArea::ColumnHeader, 0, "c1"},
        {"first row, c1", {10, 25}, HitArea::DataCell, 1, "c1"},
        {"hidden column skipped", {150, 30}, HitArea::DataCell, 1, "c3"},
        {"tall second row, low", {250, 22 + 20 + 39}, HitArea::DataCell, 2, "c4"},
        {"third row", {250, 22 + 60 + 1}, HitArea::DataCell, 3, "c4"},
        {"right of the columns", {350, 30}, HitArea::EmptyArea, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Right of the last column the row is still reported, but the area is EmptyArea and the
        // key is empty.
        const HitResult hit = grid->hitTest(c.point);
        EXPECT_EQ(hit.area, c.area);
        EXPECT_EQ(hit.row, c.row);
        EXPECT_EQ(hit.columnKey, QString::fromUtf8(c.key));
    }
    // Scrolled by rows and pixels, the same point answers another cell.
    grid->setTopPosition(51);
    // The shown columns take only 300 px of the 420 px grid. A scroll bar limits its value to its
    // range, so the range is set by hand to let the value reach 100.
    grid->horizontalScrollBar()->setRange(0, 500);
    grid->horizontalScrollBar()->setValue(100);
    const HitResult hit = grid->hitTest(QPoint(10, 25));
    EXPECT_EQ(hit.row, 51);
    EXPECT_EQ(hit.position, 51);
    // x 10 plus the 100 scrolled away is 110, which lies in c3.
    EXPECT_EQ(hit.columnKey, QStringLiteral("c3"));
    // Pins the number behind the area as well, so reordering HitArea's values fails here.
    EXPECT_EQ(static_cast<int>(hit.area), 3);
}

TEST(Grid, PositionsCountTheHeaderRow)
{
    auto grid = makeGrid(5, 1);
    // With a header, position 0 is the header itself and answers row 0. Without one, position 0 is
    // already row 1, so row 5 moves from position 5 to 4.
    EXPECT_EQ(grid->rowAtPosition(0), 0);
    EXPECT_EQ(grid->rowAtPosition(1), 1);
    EXPECT_EQ(grid->positionOfRow(5), 5);
    grid->setHeaderRowCount(0);
    EXPECT_EQ(grid->rowAtPosition(0), 1);
    EXPECT_EQ(grid->positionOfRow(5), 4);
    EXPECT_EQ(grid->hitTest(QPoint(5, 5)).row, 1);
    grid->setHeaderRowCount(1);

    grid->selectRange(2, 3);
    grid->setRowSelected(5, true);
    // Ranges include both ends, and neighbouring rows are joined into one.
    EXPECT_EQ(grid->selectedRanges(), (std::vector<PositionRange>{{2, 3}, {5, 5}}));
    EXPECT_EQ(grid->rowState(5), rowStateSelected);
    grid->clearSelection();
    EXPECT_TRUE(grid->selectedRanges().empty());
}

TEST(Grid, AppendsDelimitedRowsAndRemovesThem)
{
    auto grid = makeGrid(0, 3);
    // A text is split at the semicolons into the columns from 1 on. Missing values leave their
    // cells empty, and values beyond the last column are dropped, as with the fourth one of row c.
    const int a = grid->appendRow(QStringLiteral("1;Oslo;x"));
    const int b = grid->appendRow(QStringLiteral("2;Bergen"));
    const int c = grid->appendRow(QVariantList{3, QStringLiteral("Moss"), QStringLiteral("y"), QStringLiteral("dropped")});
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cellText(b, 2), QStringLiteral("Bergen"));
    EXPECT_EQ(grid->cellText(b, 3), QString());
    // dataValue() counts columns from 0, so index 2 here is column 3 for cellText().
    EXPECT_EQ(grid->dataValue(grid->rowDataIndex(c), 2).toString(), QStringLiteral("y"));
    grid->setCurrentRow(b);
    EXPECT_TRUE(grid->removeRow(b));
    EXPECT_FALSE(grid->rowExists(b));
    // Removing the current row leaves none current, which is row 0.
    EXPECT_EQ(grid->currentRow(), 0);
    // Row c moves up to position 2 but keeps its number, so numbers taken before a removal stay
    // usable.
    EXPECT_EQ(grid->positionOfRow(c), 2);
    EXPECT_EQ(grid->cellText(a, 2), QStringLiteral("Oslo"));
    grid->removeAllRows();
    EXPECT_EQ(grid->rowCount(), 0);
}

TEST(Grid, InsertsRowsAtAnIndexAndPastTheEndAppends)
{
    auto grid = makeGrid(0, 1);
    // Without a header, positions start at 0 like the insert index, so the two can be compared
    // directly.
    grid->setHeaderRowCount(0);
    const int a = grid->insertRow(0, {QStringLiteral("a")});
    const int b = grid->insertRow(0, {QStringLiteral("b")});
    const int c = grid->insertRow(1, {QStringLiteral("c")});
    // The order grows as a, then b a, then b c a. Index 9 lies beyond the three rows, so d goes to
    // the end.
    const int d = grid->insertRow(9, {QStringLiteral("d")});
    const int e = grid->appendRow(QVariantList{QStringLiteral("e")});
    const int order[] = {b, c, a, d, e};
    for (int position = 0; position < 5; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(grid->rowAtPosition(position), order[position]);
    }
    EXPECT_EQ(grid->cellText(c, 1), QStringLiteral("c"));
    EXPECT_TRUE(grid->removeRow(c));
    EXPECT_EQ(grid->positionOfRow(a), 1);
}

TEST(Grid, FindsTheFirstRowFromAPosition)
{
    auto grid = makeGrid(0, 2);
    grid->setColumnDataType(1, DataType::Long);
    const char* towns[] = {"Oslo", "Bergen", "oslo fjord", "Moss", "Oslo"};
    for (int i = 0; i < 5; ++i)
        grid->appendRow(QVariantList{i + 1, QString::fromUtf8(towns[i])});
    // A search that finds nothing, or names an unknown column, answers -1. The fifth town equals
    // the first, so starting from position 2 has to skip the first match and pass over "oslo
    // fjord", which only contains the word.
    const struct {
        const char* name;
        const char* key;
        QVariant value;
        FindMode mode;
        int from;
        int position;
    } cases[] = {
        {"equals text", "c2", QStringLiteral("Oslo"), FindMode::Equals, 0, 1},
        {"equals from a later position", "c2", QStringLiteral("Oslo"), FindMode::Equals, 2, 5},
        {"equals number", "c1", 4, FindMode::Equals, 0, 4},
        {"differs", "c2", QStringLiteral("Oslo"), FindMode::Differs, 1, 2},
        {"contains ignores case", "c2", QStringLiteral("FJORD"), FindMode::Contains, 0, 3},
        {"starts with", "c2", QStringLiteral("^m"), FindMode::Matches, 0, 4},
        {"pattern characters are plain", "c2", QStringLiteral("^."), FindMode::Matches, 0, -1},
        {"not found", "c2", QStringLiteral("Rome"), FindMode::Equals, 0, -1},
        {"unknown column", "zz", QStringLiteral("Oslo"), FindMode::Equals, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid->findRow(QString::fromUtf8(c.key), c.value, c.mode, c.from), c.position);
    }
}

TEST(Grid, SortsByTheFlaggedColumnsInDisplayOrder)
{
    auto grid = makeGrid(0, 3);
    grid->setColumnDataType(2, DataType::Double);
    const struct {
        const char* town;
        double size;
    } rows[] = {{"b", 1}, {"a", 2}, {"b", 3}, {"a", 1}, {"c", 0}};
    for (const auto& r : rows)
        grid->appendRow(QVariantList{QString::fromUtf8(r.town), r.size});
    // Two flagged columns sort by the one displayed further left, and the other decides between
    // equal values: the two a rows come as 2, 1 because size is descending.
    grid->setColumnSort(1, SortFlag::Ascending);
    grid->setColumnSort(2, SortFlag::Descending);
    grid->sortByFlaggedColumns();
    QStringList order;
    for (int p = 1; p <= grid->rowCount(); ++p)
        order << grid->cellText(grid->rowAtPosition(p), 1) + grid->cellText(grid->rowAtPosition(p), 2);
    EXPECT_EQ(order.join(u' '), QStringLiteral("a2 a1 b3 b1 c0"));

    // The size column placed first decides first.
    grid->setColumnDisplayPosition(2, 0);
    grid->sortByFlaggedColumns();
    // With size first and descending, b's 3 leads and c's 0 comes last. The flags are still set
    // from before; only the display order has changed.
    EXPECT_EQ(grid->cellText(grid->rowAtPosition(1), 2), QStringLiteral("3"));
    EXPECT_EQ(grid->cellText(grid->rowAtPosition(5), 1), QStringLiteral("c"));
}

TEST(Grid, ColumnsByNumberAndKey)
{
    auto grid = makeGrid(2, 3);
    grid->setCellValue(1, 3, QStringLiteral("third"));
    EXPECT_EQ(grid->columnNumber(QStringLiteral("c2")), 2);
    // An unknown key answers 0, which is no column's number.
    EXPECT_EQ(grid->columnNumber(QStringLiteral("none")), 0);
    grid->setColumnWidth(1, 1500);
    EXPECT_EQ(grid->columnWidth(1), 1500);
    grid->setColumnDisplayPosition(3, 0);
    // Display positions count from 0 and are separate from column numbers: c3 is drawn first but
    // is still number 3, and c1 moves to display position 1.
    EXPECT_EQ(grid->columnDisplayPosition(3), 0);
    EXPECT_EQ(grid->columnDisplayPosition(1), 1);
    EXPECT_EQ(grid->hitTest(QPoint(5, 25)).columnKey, QStringLiteral("c3"));

    // Removing a column renumbers the later ones with their cells.
    grid->removeColumn(2);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->columnKey(2), QStringLiteral("c3"));
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("third"));
    // c3 is now number 2, yet it is still drawn first.
    EXPECT_EQ(grid->columnDisplayPosition(2), 0);
    grid->removeAllColumns();
    EXPECT_EQ(grid->columnCount(), 0);
    // The two rows remain, but without columns a point over them hits no cell.
    EXPECT_EQ(grid->hitTest(QPoint(5, 25)).area, HitArea::EmptyArea);
}

TEST(Grid, KeysMoveTheCurrentRowAndSelectionChangeCanBeCancelled)
{
    auto grid = makeGrid(200, 2);
    grid->setFocus();
    grid->moveFirst();
    EXPECT_EQ(grid->currentRow(), 1);
    // Taken from the scroll bar because it depends on the view's height; page down must move by
    // the same amount.
    const int page = grid->verticalScrollBar()->pageStep();
    // The moves build on each other: each starts from the row the one before it ended on, so the
    // order of the entries matters.
    const struct {
        const char* name;
        int key;
        int row;
    } moves[] = {
        {"down", Qt::Key_Down, 2},
        {"page down", Qt::Key_PageDown, 2 + page},
        {"up", Qt::Key_Up, 1 + page},
        {"end", Qt::Key_End, 200},
        {"down at the end stays", Qt::Key_Down, 200},
        {"home", Qt::Key_Home, 1},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        press(grid.get(), static_cast<Qt::Key>(m.key));
        EXPECT_EQ(grid->currentRow(), m.row);
        // Each key must also scroll, so that the new current row is in view.
        EXPECT_GE(grid->positionOfRow(m.row), grid->firstVisiblePosition());
        EXPECT_LE(grid->positionOfRow(m.row), grid->lastVisiblePosition());
    }
    press(grid.get(), Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 2);

    // Connected only now, so the moves above are not questioned and the spy counts from here on.
    // Home has left the view at the top, so the clicked point at y 87 is row 4.
    bool refuse = true;
    QObject::connect(grid.get(), &Grid::selectionChanging, grid.get(), [&](bool& cancel) { cancel = refuse; });
    QSignalSpy changed(grid.get(), &Grid::selectionChanged);
    press(grid.get(), Qt::Key_Down);
    click(grid->viewport(), QPoint(10, 22 + 20 * 3 + 5));
    EXPECT_EQ(grid->currentRow(), 1);
    // A refused change reports nothing: selectionChanged follows only a move that took place.
    EXPECT_EQ(changed.count(), 0);
    refuse = false;
    click(grid->viewport(), QPoint(10, 22 + 20 * 3 + 5));
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(changed.count(), 1);
}

TEST(Grid, MultipleSelectionWithShiftAndControl)
{
    auto grid = makeGrid(20, 1);
    grid->setSelectionMode(SelectionMode::Multiple);
    const auto rowPoint = [](int row) { return QPoint(10, 22 + 20 * (row - 1) + 5); };
    click(grid->viewport(), rowPoint(2));
    // Shift extends from the row clicked before, giving 2 to 4, and Control adds row 7 without
    // dropping them.
    click(grid->viewport(), rowPoint(4), Qt::LeftButton, Qt::ShiftModifier);
    click(grid->viewport(), rowPoint(7), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(grid->selectedRanges(), (std::vector<PositionRange>{{2, 4}, {7, 7}}));
    click(grid->viewport(), rowPoint(3), Qt::LeftButton, Qt::ControlModifier);
    // Control on a selected row takes it out again, which splits 2 to 4 into two ranges of one row
    // each.
    EXPECT_EQ(grid->selectedRanges(), (std::vector<PositionRange>{{2, 2}, {4, 4}, {7, 7}}));
    press(grid.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid->selectedRanges(), (std::vector<PositionRange>{{1, 20}}));
}

TEST(Grid, MembersByNumber)
{
    auto grid = makeGrid(50, 1);
    for (int r = 1; r <= 50; ++r)
        grid->setRowKey(r, QString::number(100 + r));
    EXPECT_EQ(getMember(*grid, member::rowCount).toInt(), 50);
    EXPECT_TRUE(callMember(*grid, member::moveLast));
    EXPECT_EQ(getMember(*grid, member::currentRow).toInt(), 50);
    EXPECT_TRUE(callMember(*grid, member::moveFirst));
    const QVariantList rows = getMember(*grid, member::rows).toList();
    ASSERT_EQ(rows.size(), 50);
    // The list counts from 0, so entry 9 is row 10 with the key 100 + 10.
    EXPECT_EQ(rows[9].toMap().value(QStringLiteral("key")).toString(), QStringLiteral("110"));
    EXPECT_EQ(rows[9].toMap().value(QStringLiteral("position")).toInt(), 10);
    EXPECT_TRUE(setMember(*grid, member::currentRow, 40));
    EXPECT_EQ(grid->currentRow(), 40);
    grid->setTopPosition(1);
    // Reading tells whether the current row is in view; row 40 is not when the view starts at 1.
    // Setting it to true scrolls there.
    EXPECT_FALSE(getMember(*grid, member::showCurrent).toBool());
    EXPECT_TRUE(setMember(*grid, member::showCurrent, true));
    EXPECT_TRUE(getMember(*grid, member::showCurrent).toBool());
    // An unknown member number gives an invalid value, and a row that does not exist is refused
    // with false.
    EXPECT_FALSE(getMember(*grid, 12345).isValid());
    EXPECT_FALSE(setMember(*grid, member::currentRow, 999));
}

TEST(Grid, FillingThatHidesRowsAsksForTheRowsBehindThem)
{
    auto grid = makeGrid(0, 2);
    QList<int> asked;
    QObject::connect(grid.get(), &Grid::rowsNeeded, grid.get(), [&](const QList<int>& rows) {
        asked += rows;
        for (int row : rows)
            if (row % 2 == 0)
                grid->setRowHidden(row, true); // a record that may not be shown
            else
                grid->setCellValue(row, 1, QStringLiteral("shown"));
    });
    grid->setRowCount(1000);
    paint(*grid);
    const int fit = rowsThatFit(*grid);
    // Every even row hides itself when asked for, so the fit rows shown are 1, 3, 5 and so on,
    // ending at 2 * fit - 1. With 14 rows that is 27.
    EXPECT_EQ(grid->lastVisiblePosition(), 2 * fit - 1);
    for (int p = grid->firstVisiblePosition(); p <= grid->lastVisiblePosition(); p += 2)
        EXPECT_EQ(grid->cellText(grid->rowAtPosition(p), 1), QStringLiteral("shown")) << p;
    // The grid goes on asking only until the view is full, not through all 1000 rows.
    EXPECT_LE(asked.size(), 2 * fit + 1);
}

TEST(Grid, DrawingOffAsksForNothingUntilOn)
{
    auto grid = makeGrid(0, 2);
    FillRecorder filled(*grid);
    grid->setRedraw(false);
    grid->setRowCount(500);
    grid->setTopPosition(100);
    paint(*grid);
    // While drawing is off, neither the row count nor the scrolling leads to a request. Only the
    // last state counts: once drawing is on, a single call starts at row 100.
    EXPECT_EQ(filled.calls, 0);
    grid->setRedraw(true);
    paint(*grid);
    EXPECT_EQ(filled.calls, 1);
    EXPECT_EQ(filled.rows.first(), 100);
}

TEST(Grid, ScrollingReportsTheNewView)
{
    auto grid = makeGrid(300, 2);
    QList<std::pair<int, int>> views;
    int scrolls = 0;
    QObject::connect(grid.get(), &Grid::viewChanged, grid.get(), [&](int f, int l) { views.append({f, l}); });
    QObject::connect(grid.get(), &Grid::scrolled, grid.get(), [&] { ++scrolls; });
    const int fit = rowsThatFit(*grid);
    grid->setTopPosition(50);
    EXPECT_EQ(scrolls, 1);
    ASSERT_EQ(views.size(), 1);
    // Both ends are included, so fit rows from 50 end at 50 + fit - 1.
    EXPECT_EQ(views[0], std::make_pair(50, 50 + fit - 1));
    grid->setTopPosition(1000); // past the end: the last page
    EXPECT_EQ(grid->lastVisiblePosition(), 300);
    EXPECT_EQ(views.last().second, 300);
    // The top is limited to the start of the last page, so it reads back as the first visible
    // position and not as 1000.
    EXPECT_EQ(grid->topPosition(), grid->firstVisiblePosition());
}

// What the script editor's line list relies on.
TEST(Grid, ListGridOperations)
{
    auto grid = makeGrid(0, 2);
    grid->setHeaderRowCount(0);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_TRUE(grid->selectedRanges().empty());
    for (int i = 1; i <= 8; ++i)
        grid->appendRow(QVariantList{i, QStringLiteral("line %1").arg(i)});
    grid->appendRow(QVariantList{9, QStringLiteral("a much longer line than the others, to fit")});
    grid->setRowHidden(3, true);
    EXPECT_EQ(grid->cellText(3, 2), QStringLiteral("line 3")); // a hidden row keeps its cells
    // Row 3 takes no height, so the third row shown is row 4.
    EXPECT_EQ(grid->hitTest(QPoint(150, 2 * 20 + 5)).row, 4);

    grid->setCurrentRow(6);
    // Without a header row 6 is at position 5. The hidden row 3 still counts, and setting the
    // current row also selects it.
    EXPECT_EQ(grid->selectedRanges(), (std::vector<PositionRange>{{5, 5}}));
    grid->clearSelection();
    EXPECT_TRUE(grid->selectedRanges().empty());

    const int before = grid->columnWidth(2);
    grid->fitColumnWidths();
    EXPECT_GT(grid->columnWidth(2), before);
    // Widths are kept in twips, so they are turned into pixels before they are compared with the
    // text's width.
    EXPECT_GE(grid->columnWidth(2) / twipsPerPixel,
        grid->fontMetrics().horizontalAdvance(QStringLiteral("a much longer line than the others, to fit")));

    QList<int> activated;
    QList<std::pair<Qt::MouseButton, int>> releases;
    QObject::connect(grid.get(), &Grid::rowActivated, grid.get(), [&](int row) { activated << row; });
    QObject::connect(grid.get(), &Grid::mouseUp, grid.get(), [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) {
        releases.append({b, grid->hitTest(p).row});
    });
    doubleClick(grid->viewport(), QPoint(30, 20 + 5));
    // y 65 is in the fourth row shown, which is row 5 because row 3 is hidden.
    click(grid->viewport(), QPoint(30, 3 * 20 + 5), Qt::RightButton);
    grid->setCurrentRow(7);
    press(grid.get(), Qt::Key_Return);
    // A double click and the Return key both activate a row: row 2 under the mouse, then the
    // current row 7.
    EXPECT_EQ(activated, (QList<int>{2, 7}));
    ASSERT_FALSE(releases.isEmpty());
    // The double click brings releases of its own, so only the last one is compared.
    EXPECT_EQ(releases.last(), std::make_pair(Qt::RightButton, 5));
}

// A list given its current row while its view is still too low for one row, as a folder's list
// is while the main window lays itself out, shows that row once the view has grown: it is never
// scrolled one row past it, above the view's top (issue 79).
TEST(Grid, ACurrentRowChosenBeforeTheViewHasRoomStaysInViewWhenItGrows)
{
    // The first, a middle and the last row, because scrolling to the last one is also limited by
    // the end of the list.
    for (const int position : {1, 250, 500}) {
        SCOPED_TRACE(position);
        auto grid = makeGrid(500, 2, QSize(420, 40));
        // The case depends on a view too low for the header and one whole row, 42 px together, so
        // the test stops here if the frame or style leaves more.
        ASSERT_LT(grid->viewport()->height(), 22 + 20);
        grid->setCurrentRow(grid->rowAtPosition(position));
        grid->resize(420, 300);
        QApplication::processEvents();
        EXPECT_LE(grid->firstVisiblePosition(), position);
        EXPECT_GE(grid->lastVisiblePosition(), position);
    }
}
