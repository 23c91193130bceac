// Applying a table style to a grid: the hidden record columns and the style's columns, fields the
// grid cannot show, the look of cells, header, selection and lines, how cells are edited in place,
// a damaged style, and the column layout written back.
#include "tableview/StyleFixture.h"

#include "base/FontText.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/testing/Driver.h"
#include "store/FolderInfo.h"
#include "store/TableStyleDefaults.h"
#include "tableview/GroupedRows.h"
#include "tableview/TableStyleApply.h"
#include "tableview/TableStyleColumns.h"
#include "tableview/TableViewState.h"

#include <QDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::StyleFixture;
namespace driver = ui::testing;

// Tests tsSet by applying style strings to a grid and reading the result back from the grid's
// getters, its tag and the global per-grid maps. A test usually builds its style with styleOf,
// adds settings with ParSet, applies it and compares; later ParSet calls change the string alone
// and reach the grid at the next tsSet. Many tests apply several styles to one grid, so they also
// check that a new style replaces what the last one set. Reported messages are read with
// takeMessages, and an empty list there proves that a case passes quietly.
QString font(const char* name, int16_t size, bool bold, bool italic = false)
{
    return suFontToText(FontSpec { QString::fromLatin1(name), size, bold, italic });
}

// The grid is a member, so each test starts with a new one. It still exists during TearDown,
// because gtest destroys the fixture object after that call.
class TableStyleApply : public StyleFixture {
protected:
    void TearDown() override
    {
        // Drops the style code's per-grid state before the base class takes the database down,
        // while the grid is still there.
        resetTableStyleGrids();
        StyleFixture::TearDown();
    }

    grid::Grid grid;

    // A column's key is its field id as text, so id 11 is looked up as "11". The result is the
    // grid's own column number, counted from 1, not the place in the style's list.
    int column(int32_t id) const { return grid.columnNumber(QString::number(id)); }
    // Lists the keys by column number, hidden columns included. That is why each expected list
    // opens with the three record columns and why mid(3) leaves just the style's own.
    QStringList keys() const
    {
        QStringList all;
        for (int c = 1; c <= grid.columnCount(); ++c)
            all << grid.columnKey(c);
        return all;
    }
};

TEST_F(TableStyleApply, HiddenRecordColumnsComeFirstThenTheStyleColumns)
{
    // The style names three columns but six are expected: tsSet itself puts -1, -100 and -200 in
    // front of -3, 11 and 16.
    const QString style = styleOf({ -3, testing::nameField, testing::typedField });
    tsSet(nullptr, grid, style);
    EXPECT_EQ(keys(), QStringList({ "-1", "-100", "-200", "-3", "11", "16" }));
    const struct {
        int column;
        grid::DataType type;
    } hidden[] = { { 1, grid::DataType::Long }, { 2, grid::DataType::Integer }, { 3, grid::DataType::Text } };
    // The hidden columns carry record data rather than something to look at, so their data types
    // count as much as their being hidden.
    for (const auto& h : hidden) {
        SCOPED_TRACE(h.column);
        EXPECT_TRUE(grid.columnHidden(h.column));
        EXPECT_EQ(grid.columnDataType(h.column), h.type);
    }
    // Column -3 shows pictures chosen by an index in the cell, and its heading is a picture as
    // well.
    EXPECT_EQ(grid.columnCellKind(column(-3)), grid::CellKind::ImageIndex);
    EXPECT_FALSE(grid.columnHeaderPicture(column(-3)).isNull());
    EXPECT_EQ(grid.columnCaption(column(testing::nameField)), QStringLiteral("Name"));
    // Applying a style sets up columns and adds no rows; records are filled in by a separate call.
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.tag(), style);
    // The map ties the grid's handle to the form id, so code that has just the grid can find the
    // form again.
    EXPECT_EQ(txIntMapGet(gTableViewState.gridFormIds, int32_t(grid.handle()), false), testing::styleForm);
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(TableStyleApply, FieldsTheGridCannotShowGetNoColumn)
{
    // Eight columns are asked for. The second 11, the label 22 and the system field 23 get none,
    // which leaves five; with the three hidden record columns that makes the eight keys expected
    // below.
    QString style = styleOf({ -3, -2, testing::nameField, testing::nameField, testing::labelField,
        testing::systemField, -41, -50 });
    ParSet(style, QStringLiteral("cr_22_n"), QStringLiteral("1")); // a rule of the label's column
    tsSet(nullptr, grid, style);
    EXPECT_EQ(keys(), QStringList({ "-1", "-100", "-200", "-3", "-2", "11", "-41", "-50" }));
    // One message for three dropped entries: the label and the system field are left out without a
    // report.
    EXPECT_EQ(takeMessages(), QStringList({ "Error: Same: 6-6" }))
        << "the copy of the field is reported once";
    // Column -41 has a picture for its heading and therefore no caption text.
    EXPECT_EQ(grid.columnCaption(column(-41)), QString());
    EXPECT_FALSE(grid.columnHeaderPicture(column(-41)).isNull());
    EXPECT_FALSE(grid.columnHeaderPicture(column(-50)).isNull());
    EXPECT_EQ(txIntMapGet(gTableViewState.gridNoColorRules, int32_t(grid.handle()), false), 0)
        << "rules count also for columns that are not shown";

    // The same grid now gets a style without rules, so its entry must change from 0 to 1. The flag
    // is 1 when there are no rules, the reverse of what a quick reading suggests.
    tsSet(nullptr, grid, styleOf({ -3, testing::nameField }));
    EXPECT_EQ(txIntMapGet(gTableViewState.gridNoColorRules, int32_t(grid.handle()), false), 1);
}

TEST_F(TableStyleApply, SelectionColouringStepsAsideForRuleColoursWhenAsked)
{
    // Field 11 gets one colour rule and field 16 none, so the two columns can be told apart once
    // the setting is on.
    QString style = styleOf({ -3, testing::nameField, testing::typedField });
    ParSet(style, QStringLiteral("cr_11_n"), QStringLiteral("1"));
    tsSet(nullptr, grid, style);
    // A rule alone does not switch the selection colour off for its column; ts_sel_hide must be
    // set too.
    EXPECT_FALSE(grid.columnNoSelectionColor(column(testing::nameField)));
    ParSet(style, QStringLiteral("ts_sel_hide"), QStringLiteral("1"));
    tsSet(nullptr, grid, style);
    EXPECT_TRUE(grid.columnNoSelectionColor(column(testing::nameField)));
    EXPECT_FALSE(grid.columnNoSelectionColor(column(testing::typedField))) << "a column without rules";
}

TEST_F(TableStyleApply, FormIdThatNoFormHasIsReportedAndItsSystemColumnsShown)
{
    // No form has id 555, so field 11 cannot be looked up. Columns -3 and -5 do not belong to a
    // form's elements and can still be shown.
    const QString style = styleOf({ -3, testing::nameField, -5 }, 555);
    tsSet(nullptr, grid, style);
    EXPECT_EQ(takeMessages(), QStringList({ "ERROR: tsSet, Incorrect Form ID" }));
    EXPECT_EQ(keys(), QStringList({ "-1", "-100", "-200", "-3", "-5" }));
    // The grid's tag holds the reduced style: its count and ids close up over the dropped field,
    // so -5 moves from place 2 to place 1.
    EXPECT_EQ(columnsOf(grid.tag()), QList<int32_t>({ -3, -5 }));
    EXPECT_EQ(columnsOf(style), QList<int32_t>({ -3, testing::nameField, -5 }))
        << "the caller's style is kept";
}

TEST_F(TableStyleApply, EmptyStyleShowsTheTwoDefaultColumnsPlainly)
{
    // With no columns named, tsSet falls back on -3 and -2.
    tsSet(nullptr, grid, QString());
    EXPECT_EQ(keys(), QStringList({ "-1", "-100", "-200", "-3", "-2" }));
    // The tolerance is one pixel in twips, so rounding the width to whole pixels does not fail the
    // test.
    EXPECT_NEAR(grid.columnWidth(column(-3)), 500, grid::twipsPerPixel);
    EXPECT_EQ(grid.headerRowCount(), 0);
    EXPECT_EQ(grid.gridLines(), grid::GridLines::None);
    EXPECT_EQ(grid.style(QStringLiteral("Selection")).backColor, QColor(Qt::black));
    EXPECT_EQ(grid.columnStyle(column(-2)).backColor, QColor(Qt::white));
    EXPECT_EQ(takeMessages(), QStringList()) << "a style that names no form is no error";
}

TEST_F(TableStyleApply, DamagedStylesShowWhatTheyStillSay)
{
    // The count claims over two billion columns while ids exist for two. The columns shown must
    // come from the ids present, not from running through the count.
    QString huge = styleOf({ -3, testing::nameField });
    ParSet(huge, QStringLiteral("ts_col_n"), QStringLiteral("2147483647"));
    // A count below zero is treated like no columns, so the two default columns appear even though
    // ts_col_id0 is there.
    QString negative = styleOf({ -3 });
    ParSet(negative, QStringLiteral("ts_col_n"), QStringLiteral("-5"));
    // The first id becomes "abc" and its column is lost. One valid column is left, which is enough
    // to keep the default pair from appearing. The unreadable row height counts as level 0, hence
    // 300 twips.
    QString unreadable = styleOf({ testing::nameField, -3 });
    ParSet(unreadable, QStringLiteral("ts_col_id0"), QStringLiteral("abc"));
    ParSet(unreadable, QStringLiteral("ts_row_height"), QStringLiteral("x"));
    const struct {
        const char* name;
        QString style;
        QStringList columns;
    } cases[] = {
        { "not a parameter string", QStringLiteral("ts_col_n=3;garbage"), { "-3", "-2" } },
        { "separators only", QStringLiteral("\x07\x06\x07"), { "-3", "-2" } },
        { "a count of billions", huge, { "-3", "11" } },
        { "a negative count", negative, { "-3", "-2" } },
        { "an id that is no number", unreadable, { "-3" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one grid, so each also checks that the columns of the case before are
        // gone.
        tsSet(nullptr, grid, c.style);
        EXPECT_EQ(keys().mid(3), c.columns);
        EXPECT_EQ(grid.defaultRowHeight(), 300);
    }
}

TEST_F(TableStyleApply, RowHeightsWidthsAndTheFittedLastColumn)
{
    // The height is 300 twips plus 150 for each level: level 2 gives 300 + 2 * 150 = 600. A
    // negative level counts as 0.
    const std::pair<int, int> heights[] = { { 0, 300 }, { 1, 450 }, { 2, 600 }, { -4, 300 } };
    for (const auto& [level, twips] : heights) {
        SCOPED_TRACE(level);
        QString style = styleOf({ -3 });
        ParSet(style, QStringLiteral("ts_row_height"), QString::number(level));
        tsSet(nullptr, grid, style);
        EXPECT_EQ(grid.defaultRowHeight(), twips);
    }
    // Field 16 comes last, so its stored 2250 is the width that fitting overrides, while field 11
    // in front keeps its 1800.
    QString style = styleOf({ testing::nameField, testing::typedField });
    ParSet(style, QStringLiteral("ts_col_width11"), QStringLiteral("1800"));
    ParSet(style, QStringLiteral("ts_col_width16"), QStringLiteral("2250"));
    tsSet(nullptr, grid, style);
    EXPECT_EQ(grid.columnWidth(column(testing::nameField)), 1800);
    EXPECT_NE(grid.columnWidth(column(testing::typedField)), 2250) << "the grid fits the last column";
    EXPECT_TRUE(grid.lastColumnStretched());
    // With fitting off the last column takes its stored width exactly. The same grid is used
    // again, so the stretching from the first call must also be undone.
    ParSet(style, QStringLiteral("ts_nofitlastcol"), QStringLiteral("1"));
    tsSet(nullptr, grid, style);
    EXPECT_EQ(grid.columnWidth(column(testing::typedField)), 2250);
    EXPECT_FALSE(grid.lastColumnStretched());
}

TEST_F(TableStyleApply, CellsHeaderSelectionAndLinesTakeTheStylesLook)
{
    // The picture column is last on purpose: its font of size 20 must not reach the selection,
    // which takes its font from field 16 before it.
    QString style = styleOf({ -3, testing::nameField, testing::typedField, testing::pictureField });
    const QString cellFont = font("Liberation Serif", 14, true);
    // Columns without a width have no settings yet and are shown with the column defaults.
    const std::pair<const char*, QString> settings[] = { { "ts_col_width11", QStringLiteral("1500") },
        { "ts_col_width16", QStringLiteral("1500") }, { "ts_col_width19", QStringLiteral("1500") },
        { "ts_col_colb11", QStringLiteral("65535") }, { "ts_col_colf11", QStringLiteral("255") },
        { "ts_col_align11", QStringLiteral("1") }, { "ts_col_align16", QStringLiteral("2") },
        { "ts_col_font16", cellFont }, { "ts_col_font19", font("Liberation Mono", 20, false) },
        { "ts_grid_col", QString::number(ui::rgb(100, 10, 250)) }, { "ts_grid", QStringLiteral("1") },
        { "ts_grid3d", QStringLiteral("1") }, { "ts_header", QStringLiteral("1") },
        { "ts_header_colb", QString::number(ui::rgb(200, 210, 220)) },
        { "ts_header_colf", QStringLiteral("128") },
        { "ts_header_font", font("Liberation Sans", 16, false, true) },
        { "ts_sel_colb", QString::number(ui::rgb(0, 0, 100)) },
        { "ts_sel_colb2", QString::number(ui::rgb(0, 0, 200)) },
        { "ts_sel_colf", QString::number(ui::rgb(255, 255, 0)) }, { "ts_sel_gradient", QStringLiteral("1") },
        { "ts_back_col_u", QStringLiteral("1") }, { "ts_back_col", QString::number(ui::rgb(1, 2, 3)) },
        { "ts_back_pic_u", QStringLiteral("1") }, { "ts_back_pic", QStringLiteral("no such picture") } };
    for (const auto& [key, value] : settings)
        ParSet(style, QString::fromLatin1(key), value);
    tsSet(nullptr, grid, style);

    const grid::CellStyle name = grid.columnStyle(column(testing::nameField));
    // Colours are stored as red + green * 256 + blue * 65536. The 65535 set above is 255 + 255 *
    // 256, so red and green are full and blue is 0.
    EXPECT_EQ(name.backColor, QColor(255, 255, 0));
    EXPECT_EQ(name.foreColor, QColor(255, 0, 0));
    // Alignment 1 means right and 2 means centre; both stay centred vertically.
    EXPECT_EQ(name.alignment, Qt::AlignRight | Qt::AlignVCenter);
    ASSERT_TRUE(name.border);
    EXPECT_EQ(name.border->width, 1);
    // The border comes from the grid colour (100, 10, 250), darkened by 30 and lightened by 30
    // with each part held within 0 to 255. Dark is 70, 0, 220, since 10 - 30 stops at 0; light is
    // 130, 40, 255, since 250 + 30 stops at 255.
    EXPECT_EQ(name.border->color, QColor(70, 0, 220));
    EXPECT_EQ(name.border->light, QColor(130, 40, 255));
    const grid::CellStyle code = grid.columnStyle(column(testing::typedField));
    EXPECT_EQ(code.alignment, Qt::AlignHCenter | Qt::AlignVCenter);
    ASSERT_TRUE(code.font);
    EXPECT_EQ(code.font->pointSize(), 14);
    EXPECT_TRUE(code.font->bold());
    EXPECT_EQ(grid.columnDataType(column(testing::pictureField)), grid::DataType::Picture);
    EXPECT_FALSE(grid.columnStyle(column(testing::pictureField)).font) << "picture cells have no font";

    const grid::CellStyle selection = grid.style(QStringLiteral("Selection"));
    EXPECT_EQ(selection.backColor, QColor(0, 0, 100));
    EXPECT_EQ(selection.foreColor, QColor(255, 255, 0));
    ASSERT_TRUE(selection.gradient);
    EXPECT_EQ(selection.gradient->to, QColor(0, 0, 200));
    ASSERT_TRUE(selection.font);
    EXPECT_EQ(selection.font->pointSize(), 14) << "the font of the last column that shows text";

    const grid::CellStyle heading = grid.style(QStringLiteral("Heading"));
    EXPECT_EQ(heading.backColor, QColor(200, 210, 220));
    EXPECT_EQ(heading.foreColor, QColor(128, 0, 0));
    EXPECT_EQ(heading.alignment, Qt::Alignment(Qt::AlignCenter));
    ASSERT_TRUE(heading.font);
    EXPECT_TRUE(heading.font->italic());
    EXPECT_EQ(grid.headerRowCount(), 1);
    // The font's height is in pixels and the header's in twips, so it is converted first. The
    // header must be taller than the bare text.
    EXPECT_GT(grid.headerHeight(), QFontMetrics(*heading.font).height() * grid::twipsPerPixel);

    EXPECT_EQ(grid.gridLines(), grid::GridLines::Raised);
    EXPECT_EQ(grid.backColor(), QColor(1, 2, 3));
    EXPECT_EQ(takeMessages(), QStringList()) << "a missing background picture is no error";
}

TEST_F(TableStyleApply, BackgroundWithoutItsOwnColourIsTheFirstGridsBackground)
{
    // Set before the first tsSet, because the colour that the first styled grid has at that moment
    // is kept as the default for later grids.
    grid.setBackColor(QColor(250, 240, 230));
    tsSet(nullptr, grid, styleOf({ -3 }));
    EXPECT_EQ(gTableViewState.defaultGridBackColor, ui::rgb(250, 240, 230));
    grid::Grid other;
    QString coloured = styleOf({ -3 });
    ParSet(coloured, QStringLiteral("ts_back_col_u"), QStringLiteral("1"));
    ParSet(coloured, QStringLiteral("ts_back_col"), QString::number(ui::rgb(9, 9, 9)));
    tsSet(nullptr, other, coloured);
    EXPECT_EQ(other.backColor(), QColor(9, 9, 9));
    // The second grid must lose the 9, 9, 9 of its earlier style and take the remembered default,
    // although it never had that colour itself.
    tsSet(nullptr, other, styleOf({ -3 }));
    EXPECT_EQ(other.backColor(), QColor(250, 240, 230));
}

TEST_F(TableStyleApply, TransparentRowsLetTheBackgroundThrough)
{
    QString style = styleOf({ -3 });
    ParSet(style, QStringLiteral("ts_back_rows_transp"), QStringLiteral("50"));
    tsSet(nullptr, grid, style);
    ASSERT_TRUE(grid.style(QStringLiteral("Normal")).opacity);
    // 50 percent of 255 is 127.5, which is rounded to 128 before it becomes an opacity, so the
    // value is 128 / 255 and not exactly 0.5.
    EXPECT_DOUBLE_EQ(*grid.style(QStringLiteral("Normal")).opacity * 255, 128.0);
    // The heading is set fully opaque, so the transparency of the rows does not carry over to it.
    EXPECT_EQ(grid.style(QStringLiteral("Heading")).opacity, 1.0);
    ParSet(style, QStringLiteral("ts_back_rows_transp"), QStringLiteral("0"));
    tsSet(nullptr, grid, style);
    // Zero percent removes the opacity instead of setting it to 1, so the value from the call
    // before must not stay behind.
    EXPECT_FALSE(grid.style(QStringLiteral("Normal")).opacity);
}

TEST_F(TableStyleApply, EachFieldKindIsEditedInItsOwnWay)
{
    const QList<int32_t> ids = { -3, -2, testing::nameField, testing::passwordField, testing::formulaField,
        testing::lookupField, testing::folderField, testing::typedField, testing::comboField,
        testing::flagField, testing::pictureField, testing::gridField, testing::richField };
    // styleOf takes an initializer list and cannot be given a QList, so the style starts with no
    // columns and the count and ids are written afterwards in the same layout.
    QString style = styleOf({});
    ParSet(style, QStringLiteral("ts_col_n"), QString::number(ids.size()));
    for (qsizetype i = 0; i < ids.size(); ++i)
        ParSet(style, QStringLiteral("ts_col_id") + QString::number(i), QString::number(ids[i]));

    // Without ts_edit_allow each column is locked and has a plain text editor, even those that get
    // a list or a mark further down.
    tsSet(nullptr, grid, style);
    EXPECT_FALSE(grid.editingAllowed());
    for (const int32_t id : ids) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(grid.columnLocked(column(id)));
        EXPECT_EQ(grid.columnEditor(column(id)).kind, grid::EditorKind::Text);
    }

    ParSet(style, QStringLiteral("ts_edit_allow"), QStringLiteral("1"));
    tsSet(nullptr, grid, style);
    EXPECT_TRUE(grid.editingAllowed());
    // Computed and looked-up values stay locked when editing is allowed, as do the system columns.
    // The two value-button fields differ by their "doing" number: 5 gives an action mark, 0 a text
    // editor.
    const struct {
        int32_t id;
        bool locked;
        grid::EditorKind editor;
    } cases[] = {
        { -3, true, grid::EditorKind::Text },
        { -2, true, grid::EditorKind::Text },
        { testing::nameField, false, grid::EditorKind::Text },
        { testing::passwordField, false, grid::EditorKind::Text },
        { testing::formulaField, true, grid::EditorKind::Text },
        { testing::lookupField, true, grid::EditorKind::Text },
        { testing::folderField, false, grid::EditorKind::ActionMark },
        { testing::typedField, false, grid::EditorKind::Text },
        { testing::comboField, false, grid::EditorKind::DropDownList },
        { testing::flagField, false, grid::EditorKind::Text },
        { testing::pictureField, false, grid::EditorKind::ActionMark },
        { testing::gridField, false, grid::EditorKind::ActionMark },
        { testing::richField, false, grid::EditorKind::ActionMark },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(grid.columnLocked(column(c.id)), c.locked);
        EXPECT_EQ(grid.columnEditor(column(c.id)).kind, c.editor);
    }
    // A password field keeps the Text editor kind; the separate flag is what sets it apart from
    // the name field.
    EXPECT_TRUE(grid.columnEditor(column(testing::passwordField)).password);
    const grid::EditorSpec combo = grid.columnEditor(column(testing::comboField));
    // The fixture joins the items with CR LF, and the editor must split them back into thirty
    // entries without an extra empty one.
    EXPECT_EQ(combo.items.size(), 30);
    EXPECT_EQ(combo.items.first(), QStringLiteral("item 1"));
    EXPECT_EQ(combo.listHeight, 3000) << "thirty items need more than the longest list";
}

TEST_F(TableStyleApply, ColumnLayoutIsWrittenBackByFieldId)
{
    QString style = styleOf({ -3, testing::nameField, testing::typedField });
    tsSet(nullptr, grid, style);
    // 60 is below the least width that is stored, so it is written back as 120.
    grid.setColumnWidth(column(testing::nameField), 60);
    // Display positions count from 0 and include the three hidden columns at 0 to 2. Position 3 is
    // therefore the first visible place, ahead of -3.
    grid.setColumnDisplayPosition(column(testing::typedField), 3);
    tsStoreColumnLayout(grid, style);
    EXPECT_EQ(columnsOf(style), QList<int32_t>({ testing::typedField, -3, testing::nameField }));
    EXPECT_EQ(ParGetNum(style, QStringLiteral("ts_col_width11")), 120) << "no column is stored narrower";
}

TEST_F(TableStyleApply, StyledGridScreenshot)
{
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Stock"));
    const char* const names[]
        = { "Hex bolt M8", "Washer 8 mm", "Wing nut", "Threaded rod", "Spring pin", "Cable tie" };
    std::vector<int32_t> ids;
    int n = 0;
    for (const char* name : names) {
        // Counted up before use, so the first record gets code B-101 and "item 1", which the combo
        // field offers.
        ++n;
        ids.push_back(addListedRecordOfForm(folder, testing::styleForm,
            { { testing::nameField, QString::fromLatin1(name) },
                { testing::typedField, QStringLiteral("B-%1").arg(100 + n) },
                { testing::comboField, QStringLiteral("item %1").arg(n) } }));
    }
    QString style;
    // Defaults come first, for the style and then for each column; the settings below are written
    // after them so that they win.
    tsSetDefaults(style, testing::styleForm, 2001, 1, QStringLiteral("Stock"));
    const QList<int32_t> columns = { -3, testing::nameField, testing::typedField, testing::comboField, -5 };
    ParSet(style, QStringLiteral("ts_col_n"), QString::number(columns.size()));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        ParSet(style, QStringLiteral("ts_col_id") + QString::number(i), QString::number(columns[i]));
        tsSetColumnDefaults(style, columns[i]);
    }
    const std::pair<const char*, QString> settings[] = { { "ts_col_width11", QStringLiteral("2600") },
        { "ts_col_width16", QStringLiteral("1400") }, { "ts_col_width17", QStringLiteral("1500") },
        { "ts_col_colb11", QString::number(ui::rgb(255, 250, 225)) },
        { "ts_col_colf16", QString::number(ui::rgb(0, 110, 0)) }, { "ts_col_align16", QStringLiteral("2") },
        { "ts_col_font11", font("Liberation Sans", 10, true) },
        { "ts_col_title-5", QStringLiteral("Kept in") }, { "ts_row_height", QStringLiteral("1") },
        { "ts_grid", QStringLiteral("1") }, { "ts_grid_col", QString::number(ui::rgb(190, 200, 215)) },
        { "ts_header", QStringLiteral("1") }, { "ts_header_colb", QString::number(ui::rgb(225, 232, 242)) },
        { "ts_header_colf", QString::number(ui::rgb(20, 50, 120)) },
        { "ts_header_font", font("Liberation Sans", 10, true) },
        { "ts_sel_colb", QString::number(ui::rgb(20, 60, 140)) },
        { "ts_sel_colb2", QString::number(ui::rgb(60, 120, 210)) },
        { "ts_sel_colf", QString::number(ui::rgb(255, 255, 160)) },
        { "ts_sel_gradient", QStringLiteral("1") } };
    for (const auto& [key, value] : settings)
        ParSet(style, QString::fromLatin1(key), value);

    // The window is on the stack and owns the layout and the grid as its children, so they go with
    // it at the end of the test.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* shown = new grid::Grid(&window);
    layout->addWidget(shown);
    window.resize(820, 260);
    window.show();
    tsSet(&window, *shown, style);
    // The rows are added after tsSet, since the columns that their cells fill must exist first.
    tsSetRecordRowsPlain(*shown, ids, int32_t(ids.size()), true);
    driver::runEvents();
    // Two rows are selected so that the picture shows the selection gradient next to plain rows.
    shown->selectRange(shown->headerRowCount() + 1, shown->headerRowCount() + 2);
    driver::runEvents();
    // The heading takes position 0, so position 1 is the first record. This checks that the rows
    // were filled before the picture is taken.
    EXPECT_EQ(shown->cellText(shown->rowAtPosition(1), shown->columnNumber(QStringLiteral("11"))),
        QStringLiteral("Hex bolt M8"));
    // Makes the folder and any missing parents; a folder that already exists is no error.
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    driver::screenshot(&window, QStringLiteral(KORVA_SCREENSHOT_DIR "/styled-grid.png"));
}

} // namespace
} // namespace korva
