// Record grid rows: rows filled once as they come into view, the text and colours of their
// cells, the dependency text that lets a change redraw only the cells it touches, and finding,
// adding and removing a record's row.
#include "tableview/GridRows.h"

#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "formula/FormulaCompiler.h"
#include "formula/MathCatalogue.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/testing/Driver.h"
#include "query/QueryFixture.h"
#include "query/SelectFixture.h"
#include "store/FieldCache.h"
#include "store/FieldText.h"
#include "store/FormulaValues.h"
#include "store/RuleSets.h"
#include "tableview/GroupedRows.h"
#include "tableview/RecordRowIndex.h"
#include "tableview/RecordRowRefresh.h"
#include "tableview/TableStyleApply.h"
#include "tableview/TableViewState.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::SelectFixture;
using testing::numberField;
using testing::otherForm;
using testing::stockForm;
using testing::textField;
namespace driver = ui::testing;

constexpr int32_t passwordField = 14;
constexpr int32_t twiceField = 15; // a formula: the number field times two
// A column the form has no element for: its text comes from the form's main field.
constexpr int32_t titleField = -2;
// Red is in the low byte, so 0x00FFFF is red plus green.
constexpr int32_t red = 0x0000FF;
constexpr int32_t white = 0xFFFFFF;
constexpr int32_t yellow = 0x00FFFF;

// A colour rule: records whose field holds the text; a broken rule opens a bracket it never
// closes.
QString equalRule(int32_t field, const QString& text, bool broken = false)
{
    // Builds the text of a two-line rule set: a head line marked as a comment, then the one
    // condition that is tested.
    QString params;
    if (broken)
        ParSet(params, QStringLiteral("br_o"), QStringLiteral("1"));
    QString head;
    ParSet(head, QStringLiteral("comment"), QStringLiteral("1"));
    RuleSet set;
    frInitRuleSet(set, stockForm, -1);
    // The compared text goes in behind a leading "1", so "item 1" is stored as "1item 1".
    set.Rules = {testing::rule(0, 0, QString(), head), testing::rule(field, opEqual, QStringLiteral("1") + text, params)};
    // The count is kept apart from the vector and must match its size.
    set.RuleCount = 2;
    return frRuleSetToText(set);
}

// Lists records of two forms in a small grid and checks what its rows show. Listing only places
// the ids; tsFillVisibleRows then reads the records in view, writes their cells and leaves a
// loaded flag and a dependency text in hidden data columns. The refresh functions use that
// dependency text to choose which cells to write again.
class GridRows : public SelectFixture {
protected:
    void SetUp() override
    {
        SelectFixture::SetUp();
        // The function table is loaded once for the whole test program, but each test still checks
        // that it succeeded, since the formula field can't be compiled without it.
        static const bool catalogue = mathLoadFunctionTable();
        ASSERT_TRUE(catalogue);
        FormDef& form = formAt(0);
        // The ttype parameter is what makes one text element a password and the other a formula.
        for (const auto& [id, type] : {std::pair{passwordField, "1"}, std::pair{twiceField, "2"}}) {
            ElementDef element;
            element.Id = id;
            element.Kind = ElText;
            element.Name = QStringLiteral("Field %1").arg(id);
            ParSet(element.Params, QStringLiteral("ttype"), QString::fromLatin1(type));
            form.Elements.push_back(element);
        }
        // ElementCount is separate from the vector and has to follow the two added elements.
        form.ElementCount = int16_t(form.Elements.size());
        // Both forms name the text field as main field, so the title column shows "item n" for
        // records of either.
        form.MainFieldId = textField;
        formAt(1).MainFieldId = textField;
        // Has to run after the form changes above, or the cache would still describe the forms
        // without the two new fields.
        ieRebuildFieldCache();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        // The height leaves room for a few rows only, so longer lists have rows out of view.
        grid.resize(600, 220);
        // A hidden grid has no rows in view and nothing would be filled.
        grid.show();
    }

    // The style of the stock form showing the text, number, password, formula and title columns.
    static QString stockStyle(const QString& more = {})
    {
        // ts_col_n must equal the number of ts_col_id entries written below, numbered from 0.
        QString style = testing::params({{"ts_form_id", "1"}, {"ts_col_n", "5"}, {"ts_header", "1"}});
        const int32_t fields[] = {textField, numberField, passwordField, twiceField, titleField};
        for (int i = 0; i < 5; ++i)
            ParSet(style, QStringLiteral("ts_col_id") + QString::number(i), QString::number(fields[i]));
        return style + more;
    }

    // Adds record n to the folder with the text "item n", the number n, the password "abc" and a
    // formula that gives 2n, so the expected cells follow from n.
    int32_t item(int n, int32_t formId = stockForm)
    {
        CompiledFormula compiled;
        const QString code = QStringLiteral("f(%1)*2").arg(numberField);
        // An ErrCode of -1 means the formula compiled.
        EXPECT_EQ(mathCheckFormula(code, compiled).ErrCode, -1);
        return addListedRecord(folder,
            {{textField, QStringLiteral("item %1").arg(n)}, {numberField, QString::number(n)},
                {passwordField, QStringLiteral("abc")}, {twiceField, neMakeFormulaValue(code, compiled)}},
            formId);
    }

    // The style goes first because it makes the columns. Rows are then listed by id and stay
    // unfilled until tsFillVisibleRows.
    void list(const std::vector<int32_t>& ids, const QString& style)
    {
        tsSet(nullptr, grid, style);
        tsSetRecordRowsPlain(grid, ids, int32_t(ids.size()), false);
    }

    // Gives 0 when the record isn't listed. Looking up a row also moves
    // gTableViewState.lastFoundRowPos, so each call can influence the next.
    int rowOf(int32_t id) const { return tsFindRecordRow(grid, id); }
    QString cell(int32_t id, int32_t field) const
    {
        return grid.cellText(rowOf(id), grid.columnNumber(QString::number(field)));
    }
    // The loaded flag of a row: no value before it is filled, 1 once filled, 2 when its record
    // can't be shown.
    QVariant loaded(int row) const { return grid.dataValue(grid.rowDataIndex(row), 1); }
    // The dependency text. "&11:15&" says that a change of field 11 also redraws the cell of field
    // 15; "*4711:12*" says that the cell of field 12 shows something of record 4711.
    QString dependencies(int32_t id) const { return grid.dataValue(grid.rowDataIndex(rowOf(id)), 2).toString(); }
    // Overwrites what the grid shows and leaves the record alone. A cell that still has this text
    // later was not redrawn.
    void setCell(int32_t id, int32_t field, const QString& text)
    {
        grid.setCellValue(rowOf(id), grid.columnNumber(QString::number(field)), text);
    }

    int32_t folder = 0;
    grid::Grid grid;
};

TEST_F(GridRows, OnlyTheRowsInViewAreFilledWithTheirCellTextsAndDependencies)
{
    // Records behind the first screen are never read: ids of records that do not exist will do.
    std::vector<int32_t> ids;
    for (int n = 1; n <= 60; ++n)
        ids.push_back(item(n));
    for (int n = 0; n < 20000; ++n)
        ids.push_back(1000000 + n);
    list(ids, stockStyle());
    // Measured before the first fill, when no row has cell texts yet.
    const size_t bytesBeforeSeen = grid.memoryBytes();
    tsFillVisibleRows(grid, false);

    const int last = grid.lastVisiblePosition();
    ASSERT_GT(last, 3);
    // Sixty real records stand at the top, so a view that ends before position 50 can't reach the
    // invented ids.
    ASSERT_LT(last, 50);
    EXPECT_EQ(cell(ids[0], textField), QStringLiteral("item 1"));
    EXPECT_EQ(cell(ids[0], numberField), QStringLiteral("1"));
    EXPECT_EQ(cell(ids[0], passwordField), QStringLiteral("***")) << "one star a character";
    EXPECT_EQ(cell(ids[0], twiceField), QStringLiteral("2"));
    EXPECT_EQ(cell(ids[0], titleField), QStringLiteral("item 1")) << "the main field gives the title";
    // The formula in 15 reads the number field 11, and the title in -2 reads the main field 12.
    EXPECT_EQ(dependencies(ids[0]), QStringLiteral("&11:15&&12:-2&"));
    EXPECT_EQ(loaded(rowOf(ids[0])).toInt(), 1);

    // The 56th record exists, so its empty cells come from being out of view and not from a failed
    // read.
    const int32_t unseen = ids[55];
    EXPECT_TRUE(cell(unseen, textField).isEmpty());
    EXPECT_FALSE(loaded(rowOf(unseen)).isValid()) << "rows out of view are never read";
    EXPECT_LT(bytesBeforeSeen / ids.size(), 8u) << "a row costs its id and flags until it is seen";

    // A password shown by the grid leaves the next password shown elsewhere unmasked.
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(ids[0], record, false, false));
    EXPECT_EQ(qeFieldText(record, passwordField, false, false, QString()), QStringLiteral("abc"));

    // A row is filled once: what it shows stays until it is redrawn.
    setCell(ids[1], textField, QStringLiteral("kept"));
    tsFillVisibleRows(grid, true);
    EXPECT_EQ(cell(ids[1], textField), QStringLiteral("kept"));
}

TEST_F(GridRows, RowsThatCannotBeShownAreHiddenAndTheRowsBelowComeIntoView)
{
    // The second id belongs to no record and the third record to another form.
    const int32_t first = item(1);
    const int32_t foreign = item(2, otherForm);
    std::vector<int32_t> ids{first, 987654, foreign};
    for (int n = 3; n <= 40; ++n)
        ids.push_back(item(n));
    list(ids, stockStyle());
    const int lastBefore = grid.lastVisiblePosition();
    tsFillVisibleRows(grid, false);

    // With the header at position 0, the missing record is at position 2. Hidden rows keep their
    // position, so it can still be reached this way after the fill.
    const int missing = grid.rowAtPosition(2);
    EXPECT_TRUE(grid.rowHidden(missing));
    EXPECT_EQ(loaded(missing).toInt(), 2);
    // Hiding a row pulls another one up into view. The fill has to go on until those rows are done
    // too, or the last one would stay blank.
    EXPECT_GT(grid.lastVisiblePosition(), lastBefore);
    EXPECT_EQ(loaded(grid.rowAtPosition(grid.lastVisiblePosition())).toInt(), 1) << "the row moved into view is filled";
    // A record of another form shows the style's system columns only.
    EXPECT_TRUE(cell(foreign, textField).isEmpty());
    EXPECT_EQ(cell(foreign, titleField), QStringLiteral("item 2"));
}

TEST_F(GridRows, NothingIsFilledWhileNothingIsInViewAndTheRedrawSwitchStays)
{
    const int32_t id = item(1);
    grid.hide();
    list({id}, stockStyle());
    // The caller has switched redrawing off, and the fill must hand the switch back as it found
    // it.
    grid.setRedraw(false);
    tsFillVisibleRows(grid, true);
    EXPECT_FALSE(grid.redraw());
    EXPECT_FALSE(loaded(rowOf(id)).isValid());

    list({}, stockStyle());
    // On an empty list the search answers 0 and removal answers false.
    EXPECT_EQ(tsFindRecordRow(grid, id), 0);
    EXPECT_FALSE(tsRemoveRecordRow(grid, id));
}

TEST_F(GridRows, AChangedFieldRedrawsItsCellsAndTheCellsThatReadIt)
{
    const int32_t a = item(1);
    const int32_t b = item(2);
    list({a, b}, stockStyle());
    tsFillVisibleRows(grid, false);
    // Two markers: one in the same row but in a cell that doesn't read the number field, one in
    // the same column of another record.
    setCell(a, passwordField, QStringLiteral("untouched"));
    setCell(b, numberField, QStringLiteral("untouched"));

    RecordData record;
    ASSERT_TRUE(neLoadQeRec(a, record, false, false));
    int16_t position = -2;
    qePutData(record, numberField, QStringLiteral("21"), position);
    // The new value is taken from the record passed in. 21 goes into the number cell, and the
    // formula cell named by the dependency text becomes 42.
    ASSERT_TRUE(tsRefreshRecordRow(grid, record, numberField));
    EXPECT_EQ(cell(a, numberField), QStringLiteral("21"));
    EXPECT_EQ(cell(a, twiceField), QStringLiteral("42")) << "&11:15& names the formula cell";
    EXPECT_EQ(cell(a, passwordField), QStringLiteral("untouched"));
    EXPECT_EQ(cell(b, numberField), QStringLiteral("untouched"));

    position = -2;
    qePutData(record, textField, QStringLiteral("renamed"), position);
    ASSERT_TRUE(tsRefreshRecordRow(grid, record, textField));
    EXPECT_EQ(cell(a, textField), QStringLiteral("renamed"));
    EXPECT_EQ(cell(a, titleField), QStringLiteral("renamed")) << "the main field is the title";

    // Field -1 fills the whole row and its dependency text anew.
    grid.setDataValue(grid.rowDataIndex(rowOf(a)), 2, QStringLiteral("*99:12*"));
    ASSERT_TRUE(tsRefreshRecordRow(grid, record, -1));
    EXPECT_EQ(cell(a, passwordField), QStringLiteral("***"));
    EXPECT_EQ(dependencies(a), QStringLiteral("&11:15&&12:-2&"));

    RecordData unlisted;
    // A record that exists but has no row in the grid is refused with false.
    ASSERT_TRUE(neLoadQeRec(item(3), unlisted, false, false));
    EXPECT_FALSE(tsRefreshRecordRow(grid, unlisted, -1));
}

TEST_F(GridRows, AnotherRecordsChangeRedrawsOnlyTheCellsThatShowIt)
{
    const int32_t a = item(1);
    const int32_t b = item(2);
    const int32_t c = item(3);
    list({a, b, c}, stockStyle());
    tsFillVisibleRows(grid, false);
    for (const int32_t id : {a, b, c}) {
        setCell(id, textField, QStringLiteral("stale"));
        setCell(id, numberField, QStringLiteral("stale"));
    }
    // Row a ties record 4711 to its text cell, row c to its number cell, and row b doesn't mention
    // it. Each row should therefore get back exactly the cells tied to 4711.
    grid.setDataValue(grid.rowDataIndex(rowOf(a)), 2, QStringLiteral("&11:15&*4711:12*"));
    grid.setDataValue(grid.rowDataIndex(rowOf(c)), 2, QStringLiteral("*4711:11**47110:12*"));

    tsRefreshLinkedRows(grid, 4711);
    EXPECT_EQ(cell(a, textField), QStringLiteral("item 1"));
    EXPECT_EQ(cell(a, numberField), QStringLiteral("stale"));
    EXPECT_EQ(cell(b, textField), QStringLiteral("stale"));
    EXPECT_EQ(cell(c, numberField), QStringLiteral("3"));
    EXPECT_EQ(cell(c, textField), QStringLiteral("stale")) << "record 47110 is another record";
}

TEST_F(GridRows, FindingTheNextRowLooksBesideTheLastOneFirst)
{
    const int32_t a = item(1);
    const int32_t b = item(2);
    const int32_t c = item(3);
    grid.hide();
    // Record b is listed twice, so the position found tells where the search began.
    list({a, b, c, b}, stockStyle());
    // -1 stands for no remembered position, so the first search begins at the top.
    gTableViewState.lastFoundRowPos = -1;
    const int header = grid.headerRowCount();
    EXPECT_EQ(grid.positionOfRow(rowOf(c)), 2 + header);
    EXPECT_EQ(gTableViewState.lastFoundRowPos, 2 + header);
    // The row below the last found one holds b too: it is found without a search from the top.
    EXPECT_EQ(grid.positionOfRow(rowOf(b)), 3 + header);
    // A miss answers 0 and also forgets the remembered position.
    EXPECT_EQ(rowOf(987654), 0);
    EXPECT_EQ(gTableViewState.lastFoundRowPos, -1);
    EXPECT_EQ(grid.positionOfRow(rowOf(b)), 1 + header) << "after a miss the search starts at the top";

    // Another grid is probed at the positions remembered from this one.
    grid::Grid other;
    tsSet(nullptr, other, stockStyle());
    // The remembered position is shared by all grids. It is 1 + header from the search above; here
    // that row holds a, and the next one holds b. So the result is 2 + header, although b is also
    // in the first row.
    tsSetRecordRowsPlain(other, {b, a, b}, 3, false);
    EXPECT_EQ(other.positionOfRow(tsFindRecordRow(other, b)), 2 + header);
}

TEST_F(GridRows, WithinARowIndexScopeRowsAreFoundAsAWalkFindsThem)
{
    const int32_t a = item(1);
    const int32_t b = item(2);
    const int32_t c = item(3);
    list({a, b, c, b}, stockStyle());
    tsFillVisibleRows(grid, false);
    const int header = grid.headerRowCount();
    // While this object lives, lookups go through a map from record to row. It lasts until the end
    // of the test, so everything below is answered with the map in use.
    const RecordRowIndexScope scope;
    // Unlike the search that looks beside the last hit, the map gives the first of b's two rows
    // whatever was found before.
    EXPECT_EQ(grid.positionOfRow(rowOf(b)), 1 + header) << "the first row that lists the record";
    EXPECT_EQ(rowOf(987654), 0);
    EXPECT_EQ(gTableViewState.lastFoundRowPos, -1);

    // Rows removed and added after the map was made.
    ASSERT_TRUE(grid.removeRow(rowOf(a)));
    EXPECT_EQ(rowOf(a), 0);
    EXPECT_EQ(grid.positionOfRow(rowOf(c)), 1 + header);
    const int32_t d = item(4);
    const int added = tsAddRecordRow(grid, d);
    EXPECT_EQ(rowOf(d), added);

    // The rows whose dependency texts name record 4711, and no others.
    for (const int32_t id : {b, c}) {
        setCell(id, textField, QStringLiteral("stale"));
        setCell(id, numberField, QStringLiteral("stale"));
    }
    grid.setDataValue(grid.rowDataIndex(rowOf(b)), 2, QStringLiteral("&11:15&*4711:12*"));
    grid.setDataValue(grid.rowDataIndex(rowOf(c)), 2, QStringLiteral("*4711:11**47110:12*"));
    tsRefreshLinkedRows(grid, 4711);
    EXPECT_EQ(cell(b, textField), QStringLiteral("item 2"));
    EXPECT_EQ(cell(b, numberField), QStringLiteral("stale"));
    EXPECT_EQ(cell(c, numberField), QStringLiteral("3"));
    EXPECT_EQ(cell(c, textField), QStringLiteral("stale")) << "record 47110 is another record";
}

TEST_F(GridRows, AddedRowsWaitForViewAndTheHeaderShowsOnlyOverRows)
{
    const int32_t a = item(1);
    list({}, stockStyle(testing::params({{"ts_header_hide", "1"}})));
    // With ts_header_hide set, the header goes away as long as no record is listed.
    tsApplyHeaderHide(grid);
    EXPECT_EQ(grid.headerRowCount(), 0);

    const int row = tsAddRecordRow(grid, a);
    EXPECT_EQ(grid.headerRowCount(), 1);
    // Data column 0 holds the record id, which is there as soon as the row is added; the flag and
    // the cells wait for the fill.
    EXPECT_EQ(grid.dataValue(grid.rowDataIndex(row), 0).toInt(), a);
    EXPECT_FALSE(loaded(row).isValid());
    tsSelectRecordRow(grid, a);
    EXPECT_EQ(grid.currentRow(), row);
    tsFillVisibleRows(grid, false);
    EXPECT_EQ(cell(a, textField), QStringLiteral("item 1"));

    EXPECT_TRUE(tsRemoveRecordRow(grid, a));
    // Removing the only record hides the header again.
    EXPECT_EQ(grid.headerRowCount(), 0);
    // Column -200 is present although the style lists only five other fields.
    EXPECT_TRUE(tsGridHasColumn(grid, QStringLiteral("-200")));
    EXPECT_FALSE(tsGridHasColumn(grid, QStringLiteral("99")));
    EXPECT_FALSE(tsRowExists(grid, row));
}

TEST_F(GridRows, TheFirstColourRuleARecordMeetsColoursItsCell)
{
    // The 12 in these names is the text field, whose cell gets the colours. There are three rules,
    // numbered from 0; cola is the back colour and colb the text colour.
    QString style = stockStyle(testing::params({{"cr_12_n", "3"}}));
    ParSet(style, QStringLiteral("cr_12_cola0"), QString::number(red));
    ParSet(style, QStringLiteral("cr_12_colb0"), QString::number(white));
    // Rules 1 and 2 are given no colb, which the later check on the text colour relies on.
    ParSet(style, QStringLiteral("cr_12_cola2"), QString::number(yellow));
    ParSet(style, QStringLiteral("cr_12_cola1"), QString::number(yellow));
    // Record a meets rules 0 and 2. Record b would meet only rule 1, whose bracket is left open,
    // so it stays without colour.
    ParSet(style, QStringLiteral("cr_12_rule0"), equalRule(textField, QStringLiteral("item 1")));
    ParSet(style, QStringLiteral("cr_12_rule1"), equalRule(textField, QStringLiteral("item 2"), true));
    ParSet(style, QStringLiteral("cr_12_rule2"), equalRule(numberField, QStringLiteral("1")));
    const int32_t a = item(1);
    const int32_t b = item(2);
    list({a, b}, style);
    tsFillVisibleRows(grid, false);

    const auto colours = [&](int32_t id, int32_t field) {
        return grid.cellStyle(rowOf(id), grid.columnNumber(QString::number(field)));
    };
    EXPECT_EQ(colours(a, textField).backColor, ui::toQColor(red)) << "rule 0 wins over rule 2";
    EXPECT_EQ(colours(a, textField).foreColor, ui::toQColor(white));
    EXPECT_FALSE(colours(b, textField).backColor.has_value()) << "rule 1 does not compile";
    EXPECT_FALSE(colours(a, numberField).backColor.has_value()) << "a column without rules";
    driver::screenshot(&grid, QStringLiteral(KORVA_SCREENSHOT_DIR "/colour-rules.png"));

    // A record that meets only a later rule takes its colours; one that meets none the column's.
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(a, record, false, false));
    int16_t position = -2;
    // With the text "other" the record fails rule 0, but its number is still 1, so rule 2 now
    // decides.
    qePutData(record, textField, QStringLiteral("other"), position);
    ASSERT_TRUE(tsRefreshRecordRow(grid, record, textField));
    EXPECT_EQ(colours(a, textField).backColor, ui::toQColor(yellow));
    EXPECT_EQ(colours(a, textField).foreColor, ui::toQColor(0)) << "a missing colour reads as black";
    position = -2;
    qePutData(record, numberField, QStringLiteral("5"), position);
    // The number has changed, yet the refresh is asked for the text field, because that is the
    // cell the rules colour. Its rules are tried again on redraw and, with none met, the earlier
    // colours must be taken away.
    ASSERT_TRUE(tsRefreshRecordRow(grid, record, textField));
    EXPECT_FALSE(colours(a, textField).backColor.has_value());
    EXPECT_FALSE(colours(a, textField).foreColor.has_value());
}

} // namespace
} // namespace korva
