// The list grids of dialogs: each kind's columns and look, set up afresh on every call; icon-list
// rows split into cells and found and changed by key; check lists ticked by their key and mouse
// handlers, and only by them.
#include "base/LanguageTexts.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/Driver.h"
#include "store/MenuImages.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"
#include "tableview/CheckList.h"
#include "tableview/IconList.h"
#include "tableview/ListGrids.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korva {
namespace {

namespace driver = ui::testing;

// The separator at which an icon-list row's text is split into cells.
const QString crlf = QStringLiteral("\r\n");

// The fixture gives each test one empty grid. The tests run a set-up function on it and read back
// columns, look or cells through the small helpers below.
class ListGrids : public testing::DatabaseFixture {
protected:
    ListGrids()
        : DatabaseFixture(Start::Program)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        grid = std::make_unique<grid::Grid>();
        grid->resize(400, 200);
    }
    void TearDown() override
    {
        // The grid goes before the base fixture is taken down, the reverse of the order in SetUp.
        grid.reset();
        DatabaseFixture::TearDown();
    }

    // Grid columns count from 1, so the last one is columnCount() itself.
    QStringList keys() const
    {
        QStringList list;
        for (int c = 1; c <= grid->columnCount(); ++c)
            list << grid->columnKey(c);
        return list;
    }
    QStringList captions() const
    {
        QStringList list;
        for (int c = 1; c <= grid->columnCount(); ++c)
            list << grid->columnCaption(c);
        return list;
    }
    // A check list of three rows: ticked, not ticked, ticked.
    void threeChecks()
    {
        // The cells of a row follow the columns of the set-up: state, text, key and index. The
        // states 1, 0, 1 make checks() start as "101".
        tsSetupCheckList(*grid);
        for (int i = 0; i < 3; ++i)
            grid->appendRow(QVariantList{i == 1 ? 0 : 1, QStringLiteral("Item %1").arg(i), QStringLiteral("k%1").arg(i), i});
    }
    QString checks() const
    {
        // One digit per row from the top, so "001" means that just the third row is ticked.
        QString states;
        for (int row = 1; grid->rowExists(row); ++row)
            states += grid->cellText(row, checkListStateColumn);
        return states;
    }

    std::unique_ptr<grid::Grid> grid;
};

TEST_F(ListGrids, EachKindHasItsColumnsAndIsBuiltAfreshOnEveryCall)
{
    const struct {
        const char* name;
        // The set-up functions take different arguments; wrapping them lets the loop call them
        // alike.
        std::function<void(grid::Grid&)> setup;
        QStringList keys;
        QStringList captions;
        bool header;
        bool editing;
        grid::SelectionMode selection;
    } kinds[] = {
        {"access grid", [](grid::Grid& g) { tsSetupAccessGrid(g); },
            {QStringLiteral("read"), QStringLiteral("write"), QStringLiteral("name")},
            {txGetText(2510, 1), txGetText(2510, 2), txGetText(2510, 3)}, true, true, grid::SelectionMode::Single},
        {"check list", [](grid::Grid& g) { tsSetupCheckList(g); },
            {QStringLiteral("chec"), QStringLiteral("text"), QStringLiteral("key"), QStringLiteral("index")},
            {{}, {}, {}, {}}, false, true, grid::SelectionMode::Single},
        {"plain list", [](grid::Grid& g) { tsSetupPlainList(g, 1.3); }, {}, {}, false, false,
            grid::SelectionMode::Single},
        {"icon list", [](grid::Grid& g) { tsSetupIconList(g, 1.6, {}); }, {{}, {}, {}}, {{}, {}, {}}, false, false,
            grid::SelectionMode::Single},
        {"attachments", [](grid::Grid& g) { tsSetupIconList(g, 1.6, QStringLiteral("atts")); },
            {{}, {}, {}, {}, {}, {}},
            {{}, {}, txGetText(1116, 0), txGetText(1116, 1), txGetText(1116, 2), txGetText(1116, 4)}, true, false,
            grid::SelectionMode::Multiple},
        {"clients", [](grid::Grid& g) { tsSetupIconList(g, 1.6, QStringLiteral("clist")); },
            {{}, {}, {}, {}, {}, {}, {}},
            {{}, {}, txGetText(1856, 0), txGetText(1856, 1), txGetText(1856, 2), txGetText(1856, 3),
                txGetText(1856, 4)},
            true, false, grid::SelectionMode::Single},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Another kind first, with a row: a set-up leaves nothing of it.
        tsSetupIconList(*grid, 1.6, {});
        tsAddIconListRow(*grid, QStringLiteral("x"), QStringLiteral("left over"), QStringLiteral("open"));
        kind.setup(*grid);
        grid->appendRow();
        // The second call must clear a row of the same kind, as the first had to clear the icon
        // list's row and columns.
        kind.setup(*grid);
        EXPECT_EQ(grid->recordRowCount(), 0);
        EXPECT_EQ(keys(), kind.keys);
        EXPECT_EQ(captions(), kind.captions);
        EXPECT_EQ(grid->headerRowCount(), kind.header ? 1 : 0);
        EXPECT_EQ(grid->editingAllowed(), kind.editing);
        // For the access grid, check list and plain list the Single seen here was left by the
        // icon-list set-up at the top of the loop, because they do not set the mode themselves.
        EXPECT_EQ(grid->selectionMode(), kind.selection);
        EXPECT_TRUE(grid->lastColumnStretched());
    }
    // The expected captions come from the same text table as the grid's, so empty texts on both
    // sides would still compare equal. This check rules that out.
    EXPECT_FALSE(txGetText(1856, 4).isEmpty()) << "the captions are the program's texts";
}

TEST_F(ListGrids, ColumnsHaveTheirWidthsKindsAndLooks)
{
    tsSetupAccessGrid(*grid);
    EXPECT_EQ(grid->columnCellKind(1), grid::CellKind::CheckBox);
    EXPECT_EQ(grid->columnWidth(2), 600);
    EXPECT_TRUE(grid->columnLocked(3));
    EXPECT_FALSE(grid->columnLocked(1));
    EXPECT_EQ(grid->defaultRowHeight(), 300);
    EXPECT_EQ(grid->gridLines(), grid::GridLines::None);
    EXPECT_EQ(grid->style(QStringLiteral("Selection")).gradient->to, QColor(0, 0, 100));

    // Only icon lists choose how many rows may be selected; the others keep the window's choice.
    grid->setSelectionMode(grid::SelectionMode::Multiple);
    // Multiple was set just before, so finding it again afterwards shows that the check list left
    // it alone.
    tsSetupCheckList(*grid);
    EXPECT_EQ(grid->selectionMode(), grid::SelectionMode::Multiple);
    // At 15 twips to the pixel 320 twips are 21.3 pixels, rounded to 21, which read back as 315.
    EXPECT_EQ(grid->columnWidth(checkListStateColumn), 315) << "320 twips, to the nearest pixel";
    EXPECT_TRUE(grid->columnHidden(checkListKeyColumn));
    EXPECT_TRUE(grid->columnHidden(checkListIndexColumn));
    EXPECT_TRUE(grid->columnLocked(checkListTextColumn));
    EXPECT_EQ(grid->style(QStringLiteral("Selection")).foreColor, QColor(255, 255, 100));

    tsSetupIconList(*grid, 1.6, QStringLiteral("clist"));
    EXPECT_EQ(grid->columnCellKind(iconListIconColumn), grid::CellKind::ImageIndex);
    EXPECT_EQ(grid->columnWidth(iconListIconColumn), 22 * 15);
    // The same rounding: 2600 / 15 is 173.3, so 173 pixels or 2595 twips.
    EXPECT_EQ(grid->columnWidth(iconListTextColumn), 2595) << "2600 twips, to the nearest pixel";
    EXPECT_TRUE(grid->columnHidden(iconListKeyColumn));
    const grid::CellStyle selection = grid->style(QStringLiteral("Selection"));
    // The check list's set-up had given this same grid another selection look, so these colours
    // also show that a later set-up replaces it.
    EXPECT_EQ(selection.backColor, QColor(180, 180, 255));
    EXPECT_EQ(selection.foreColor, QColor(0, 0, 0));
}

TEST_F(ListGrids, ListRowsFollowTheTextHeightOfTheMainWindowFont)
{
    // QFontMetrics measures in pixels; times 15 gives the twips in which the grid counts heights.
    const int text = QFontMetrics(QApplication::font()).height() * 15;
    EXPECT_EQ(listTextHeight(), text);
    for (double factor : {1.3, 1.6, 3.0}) {
        SCOPED_TRACE(factor);
        // The tolerance of 7.5 twips is half a pixel, the most that rounding can take or add. A
        // text of 17 pixels is 255 twips; times 1.3 that is 331.5, which the grid keeps as 22
        // pixels or 330 twips.
        tsSetupPlainList(*grid, factor);
        // The grid keeps heights in whole pixels.
        EXPECT_NEAR(grid->defaultRowHeight(), text * factor, 7.5);
        tsSetupIconList(*grid, factor, {});
        EXPECT_NEAR(grid->defaultRowHeight(), text * factor, 7.5);
    }
}

TEST_F(ListGrids, IconRowsSplitIntoCellsAndAreFoundAndChangedByKey)
{
    tsSetupIconList(*grid, 1.6, QStringLiteral("atts"));
    // The returned row number is kept, since the later checks compare it with what the search by
    // key finds.
    const int plain = tsAddIconListRow(*grid, QStringLiteral("f1"), QStringLiteral("notes.txt"), QStringLiteral("open"));
    const int further = tsAddIconListRow(*grid, QStringLiteral("f2"), QStringLiteral("plan.pdf"),
        QStringLiteral("doc_db"), QStringLiteral("a") + crlf + QStringLiteral("b"));
    // The text is split as well as the further cells: "two" stays in the text column and "lines"
    // moves on to column 4. The icon name is unknown on purpose.
    const int spilling = tsAddIconListRow(*grid, QStringLiteral("f3"), QStringLiteral("two") + crlf + QStringLiteral("lines"),
        QStringLiteral("no such icon"));

    EXPECT_EQ(grid->cellValue(plain, iconListIconColumn).toInt(), menuImageIndex(QStringLiteral("open")));
    // An unknown icon name gives 0, so a number above 0 proves that "open" was really found and
    // the comparison before it means something.
    EXPECT_GT(menuImageIndex(QStringLiteral("open")), 0);
    EXPECT_EQ(grid->cellText(plain, 4), QString()) << "no further cells";
    EXPECT_EQ(grid->cellText(further, 4), QStringLiteral("a"));
    EXPECT_EQ(grid->cellText(further, 5), QStringLiteral("b"));
    EXPECT_EQ(grid->cellText(spilling, iconListTextColumn), QStringLiteral("two"));
    EXPECT_EQ(grid->cellText(spilling, 4), QStringLiteral("lines"));
    EXPECT_EQ(grid->cellValue(spilling, iconListIconColumn).toInt(), 0);
    // The icon cells hold numbers into this list, so it has to carry the complete set of menu
    // images.
    EXPECT_EQ(grid->imageList().size(), menuImagesInOrder().size());

    EXPECT_EQ(tsFindIconListRow(*grid, QStringLiteral("f2")), further);
    // A failed search returns 0, which is no row number because rows count from 1.
    EXPECT_EQ(tsFindIconListRow(*grid, QStringLiteral("F2")), 0) << "keys compare exactly";
    EXPECT_EQ(tsFindIconListRow(*grid, QStringLiteral("none")), 0);

    tsUpdateIconListRow(*grid, QStringLiteral("f2"), QStringLiteral("ghosted"), QStringLiteral("true"));
    EXPECT_EQ(grid->rowStyle(further).foreColor, QColor(200, 200, 200));
    // Taking the ghosting back sets black as the row's colour; it does not remove the colour. A
    // row that was not ghosted has none, as the last check of this test shows for the first row.
    tsUpdateIconListRow(*grid, QStringLiteral("f2"), QStringLiteral("ghosted"), QStringLiteral("0"));
    EXPECT_EQ(grid->rowStyle(further).foreColor, QColor(0, 0, 0));
    tsUpdateIconListRow(*grid, QStringLiteral("f2"), QStringLiteral("text"), QStringLiteral("renamed.pdf"));
    EXPECT_EQ(grid->cellText(further, iconListTextColumn), QStringLiteral("renamed.pdf"));
    EXPECT_EQ(grid->cellText(further, 4), QStringLiteral("a")) << "only the text cell changes";
    // Selecting needs no value, so an empty one is passed.
    tsUpdateIconListRow(*grid, QStringLiteral("f3"), QStringLiteral("select"), {});
    EXPECT_EQ(grid->currentRow(), spilling);
    EXPECT_EQ(iconListCurrentKey(*grid), QStringLiteral("f3"));
    // Unknown operations and keys change nothing.
    tsUpdateIconListRow(*grid, QStringLiteral("f1"), QStringLiteral("bold"), QStringLiteral("1"));
    // The current row is f3's at this point, so a select that acted on the unknown key would be
    // seen as a move.
    tsUpdateIconListRow(*grid, QStringLiteral("gone"), QStringLiteral("select"), {});
    EXPECT_EQ(grid->currentRow(), spilling);
    EXPECT_FALSE(grid->rowStyle(plain).foreColor.has_value());
}

TEST_F(ListGrids, CheckListKeysToggleTheCurrentRowsCheck)
{
    threeChecks();
    EXPECT_TRUE(tsCheckListKeyPress(*grid, 32)) << "no current row: nothing to toggle, Space still taken";
    EXPECT_EQ(checks(), QStringLiteral("101"));

    grid->setCurrentCell(1, checkListTextColumn);
    // The current cell is in the text column: the keys toggle the row's check from there too,
    // which the mouse handler does not do.
    EXPECT_TRUE(tsCheckListKeyPress(*grid, 32));
    EXPECT_EQ(checks(), QStringLiteral("001"));
    // Enter (13) toggles just as Space (32) does, so it takes back the change made before it.
    EXPECT_TRUE(tsCheckListKeyPress(*grid, 13));
    EXPECT_EQ(checks(), QStringLiteral("101"));
    // A letter, Tab (9) and Escape (27) return false, which leaves them for others to handle.
    for (int16_t other : {int16_t('a'), int16_t(9), int16_t(27)}) {
        EXPECT_FALSE(tsCheckListKeyPress(*grid, other)) << other;
        EXPECT_EQ(checks(), QStringLiteral("101"));
    }

    // The mouse handler acts only when the current column is the check column.
    grid->setCurrentCell(2, checkListTextColumn);
    tsCheckListMouseUp(*grid);
    EXPECT_EQ(checks(), QStringLiteral("101"));
    grid->setCurrentCell(2, checkListStateColumn);
    // The same call on the same row as before; moving the current cell to the check column is what
    // makes it act.
    tsCheckListMouseUp(*grid);
    EXPECT_EQ(checks(), QStringLiteral("111"));
}

// The grid leaves check-list boxes to the window's handlers: a click or Space wired to them
// ticks once, not twice.
TEST_F(ListGrids, ClicksAndKeysTickOnceThroughTheWiredHandlers)
{
    threeChecks();
    // The grid is also the connection's context object, so the connection ends with it.
    QObject::connect(grid.get(), &grid::Grid::mouseUp, grid.get(),
        [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { tsCheckListMouseUp(*grid); });
    // The handler's answer becomes cancel, so a key that it took is not handled again by the grid.
    QObject::connect(grid.get(), &grid::Grid::keyPress, grid.get(),
        [this](QChar character, bool& cancel) { cancel = tsCheckListKeyPress(*grid, int16_t(character.unicode())); });
    grid->show();
    // Heights are in twips and mouse points in pixels. A check list has no header, so row n,
    // counted from 0, has its middle at n * rowPixels + rowPixels / 2.
    const int rowPixels = grid->defaultRowHeight() / 15;
    // The check column is 21 pixels wide, so x = 8 hits the box; x = 100 further down lies in the
    // text.
    driver::click(grid->viewport(), QPoint(8, rowPixels / 2));
    EXPECT_EQ(checks(), QStringLiteral("001"));
    driver::click(grid->viewport(), QPoint(8, rowPixels + rowPixels / 2));
    EXPECT_EQ(checks(), QStringLiteral("011"));
    driver::click(grid->viewport(), QPoint(100, 2 * rowPixels + rowPixels / 2));
    EXPECT_EQ(checks(), QStringLiteral("011")) << "a click on the text ticks nothing";
    // The click on the text had still made the third row current, so Space takes away that row's
    // tick: "011" becomes "010".
    driver::press(grid.get(), Qt::Key_Space);
    EXPECT_EQ(checks(), QStringLiteral("010"));

    // The access grid has no handlers: its boxes tick on a click.
    tsSetupAccessGrid(*grid);
    grid->appendRow(QVariantList{0, 1, QStringLiteral("Staff")});
    // This grid has a header, so its height comes first; 300 twips are a row of 20 pixels, and
    // half of that reaches the middle of row 1.
    driver::click(grid->viewport(), QPoint(10, grid->headerHeight() / 15 + 300 / 15 / 2));
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("1"));
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("1"));
}

TEST_F(ListGrids, ScreenshotsOfTheFourKinds)
{
    ui::Form window;
    window.setWindowTitle(QStringLiteral("List grids"));
    window.resize(1150, 330);
    auto* layout = new QGridLayout(&window);
    // Places count from 0 in two columns, so place 3 is row 1, column 1. The window is the parent
    // of each grid and deletes it.
    const auto place = [&](int at) {
        auto* g = new grid::Grid(&window);
        layout->addWidget(g, at / 2, at % 2);
        return g;
    };
    grid::Grid& access = *place(0);
    tsSetupAccessGrid(access);
    access.appendRow(QVariantList{1, 1, QStringLiteral("Administrators")});
    access.appendRow(QVariantList{1, 0, QStringLiteral("Staff")});
    access.appendRow(QVariantList{0, 0, QStringLiteral("Guests")});
    access.setCurrentRow(2);

    grid::Grid& checksGrid = *place(1);
    tsSetupCheckList(checksGrid);
    const QStringList items{QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Stock"), QStringLiteral("Supplier")};
    // Items 0 and 3 are ticked, so the picture shows both states.
    for (int i = 0; i < items.size(); ++i)
        checksGrid.appendRow(QVariantList{i % 3 == 0 ? 1 : 0, items[i], QStringLiteral("ffff%1").arg(i), i});
    checksGrid.setCurrentRow(2);

    grid::Grid& plain = *place(2);
    tsSetupPlainList(plain, 1.3);
    // The plain list is set up without columns, so they are added here. addColumn returns the new
    // column's number, which is passed straight on as the one to size.
    plain.setColumnWidth(plain.addColumn(), 1000);
    plain.addColumn();
    for (const char* line : {"10:02:11|Server started", "10:02:15|Client 2 connected", "10:03:40|Record 17 changed"})
        plain.appendRow(QString::fromLatin1(line), u'|');

    grid::Grid& icons = *place(3);
    // The attachment list has three columns after the text, and the CRLF texts of its rows fill
    // them with folder, size and date.
    tsSetupIconList(icons, 1.6, QStringLiteral("atts"));
    tsAddIconListRow(icons, QStringLiteral("a1"), QStringLiteral("contract.korva"), QStringLiteral("doc_db"),
        QStringLiteral("C:/docs") + crlf + QStringLiteral("12 KB") + crlf + QStringLiteral("2026-12-01"));
    tsAddIconListRow(icons, QStringLiteral("a2"), QStringLiteral("price list.korva"), QStringLiteral("open"),
        QStringLiteral("C:/lists") + crlf + QStringLiteral("3 KB") + crlf + QStringLiteral("2026-11-20"));
    tsUpdateIconListRow(icons, QStringLiteral("a2"), QStringLiteral("ghosted"), QStringLiteral("true"));
    tsUpdateIconListRow(icons, QStringLiteral("a1"), QStringLiteral("select"), {});

    window.show();
    // The window is laid out and painted while events run, so this comes before the picture is
    // taken.
    driver::runEvents();
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_FALSE(driver::screenshot(&window, dir + QStringLiteral("/list-grids.png")).isEmpty());
}

} // namespace
} // namespace korva
