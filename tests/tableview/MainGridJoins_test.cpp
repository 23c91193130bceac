// The main window's folder grid with its folder's table style applied as the program applies it:
// columns of every kind of field, groups with their sums, colour rules, rows filled as they come
// into view, typing into cells, dragging rows into another order, and damaged styles.
#include "tableview/StyleFixture.h"

#include "support/QStringPrinting.h"

#include "base/ProgramGlobals.h"
#include "common/CompiledRules.h"
#include "folderview/FolderShow.h"
#include "folderview/PaneSizes.h"
#include "folderview/ResultPlaces.h"
#include "forms/MainRecordShow.h"
#include "formula/FormulaCompiler.h"
#include "formula/MathCatalogue.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/testing/Driver.h"
#include "query/QueryFixture.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldText.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormStream.h"
#include "store/FormulaValues.h"
#include "store/NewObjects.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"
#include "store/StoreState.h"
#include "store/TableStyleDefaults.h"
#include "tableview/CellEdit.h"
#include "tableview/DragReorder.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/TableViewState.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>

#include <tuple>

#include <gtest/gtest.h>

namespace korva {
namespace {

using namespace testing;
namespace driver = ui::testing;

constexpr int32_t numberField = 24;
constexpr int32_t dateField = 25;
constexpr int32_t red = 0x0000FF;
constexpr int32_t white = 0xFFFFFF;
constexpr int recordCount = 60;
constexpr int32_t styleId = 1002;

// The columns of the folder's style, in order: the record's icon and title, a field of every kind
// and the system columns of its folder, access, creation and place in the list.
const std::vector<int32_t> styleColumns = { -3, -2, nameField, numberField, dateField, passwordField, formulaField,
    flagField, comboField, pictureField, lookupField, gridField, richField, -5, -25, -250, -256 };

// A colour rule meeting the records whose field holds the text.
QString equalRule(int32_t field, const QString& text)
{
    QString head;
    ParSet(head, QStringLiteral("comment"), QStringLiteral("1"));
    RuleSet set;
    frInitRuleSet(set, styleForm, -1);
    set.Rules = { rule(0, 0, QString(), head), rule(field, opEqual, QStringLiteral("1") + text) };
    set.RuleCount = 2;
    return frRuleSetToText(set);
}

class MainGridJoins : public StyleFixture {
protected:
    void SetUp() override
    {
        suInitGlobals();
        StyleFixture::SetUp();
        static const bool catalogue = mathLoadFunctionTable();
        ASSERT_TRUE(catalogue);
        FormDef& f = form();
        for (const auto& [id, name, key, value] : { std::tuple { numberField, "Amount", "ttype", "5" },
                 std::tuple { dateField, "Bought", "tformat", "date yyyy/mm/dd" } }) {
            ElementDef element;
            element.Id = id;
            element.Kind = ElText;
            element.Name = QString::fromLatin1(name);
            ParSet(element.Params, QString::fromLatin1(key), QString::fromLatin1(value));
            if (id == dateField)
                ParSet(element.Params, QStringLiteral("ttype"), QStringLiteral("3"));
            f.Elements.push_back(element);
        }
        f.ElementCount = int16_t(f.Elements.size());
        f.MainFieldId = nameField;
        ieRebuildFieldCache();
        ASSERT_TRUE(neSaveAllFR());

        gDbHead.TableStyleCount = 0;
        gDbHead.TableStyleLastId = 1000;
        ASSERT_TRUE(tsAddStyle(-1, QStringLiteral("Standard")));
        ASSERT_TRUE(tsAddStyle(styleForm, QStringLiteral("Stock")));
        newStyle = style();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        changeFolder(folder, [](FolderInfo& info) { info.TableStyleId = styleId; });

        CompiledFormula compiled;
        const QString code = QStringLiteral("f(%1)*2").arg(numberField);
        ASSERT_EQ(mathCheckFormula(code, compiled).ErrCode, -1);
        // Three kinds of colour in turn, so that every group holds records all down the list.
        for (int n = 1; n <= recordCount; ++n)
            ids.push_back(addListedRecordOfForm(folder, styleForm,
                { { nameField, QStringLiteral("part %1").arg(n) }, { numberField, QString::number(n) },
                    { dateField, QStringLiteral("2024-03-05") }, { passwordField, QStringLiteral("s3cret") },
                    { formulaField, neMakeFormulaValue(code, compiled) },
                    { comboField, QStringLiteral("item %1").arg((n - 1) % 3 + 1) } }));

        gDatabase.head.FolderPaneWidth = 3000;
        gDatabase.head.FormAreaHeight = 3600;
        main = &MainForm::load();
        main->resize(1280, 800);
        main->show();
        frSetReport(gStoreState.showResultPane, true);
        driver::runEvents();
    }

    void TearDown() override
    {
        gTableViewState.gridEditRecord = RecordData {};
        gTableViewState.editGrid = nullptr;
        driver::dropAnswers();
        main->hide();
        StyleFixture::TearDown();
    }

    // The folder's style: every column, plus the keys given, over the defaults of a new style.
    static QString& style() { return gDbHead.TableStyles[1]; }

    void setStyle(std::initializer_list<std::pair<const char*, QString>> keys)
    {
        QString s = newStyle;
        ParSet(s, QStringLiteral("ts_form_id"), QString::number(styleForm));
        ParSet(s, QStringLiteral("ts_header"), QStringLiteral("1"));
        ParSet(s, QStringLiteral("ts_col_n"), QString::number(styleColumns.size()));
        for (size_t i = 0; i < styleColumns.size(); ++i)
            ParSet(s, QStringLiteral("ts_col_id") + QString::number(i), QString::number(styleColumns[i]));
        for (const auto& [key, value] : keys)
            ParSet(s, QString::fromLatin1(key), value);
        style() = s;
    }

    // Grouped by the colour with the sum and count of the amounts in the footer, amounts of 10
    // coloured.
    void setGroupedColouredStyle(std::initializer_list<std::pair<const char*, QString>> more = {})
    {
        setStyle({ { "ts_group_id0", QString::number(comboField) }, { "ts_grcalc0f0", QString::number(numberField) },
            { "ts_grcalc0o0", QStringLiteral("0") }, { "ts_grcalc0t0", QStringLiteral("Sum ") },
            { "ts_grcalc0f1", QString::number(numberField) }, { "ts_grcalc0o1", QStringLiteral("2") },
            { "ts_grcalc0t1", QStringLiteral("Count ") } });
        const QString prefix = QStringLiteral("cr_%1_").arg(numberField);
        ParSet(style(), prefix + QStringLiteral("n"), QStringLiteral("1"));
        ParSet(style(), prefix + QStringLiteral("cola0"), QString::number(red));
        ParSet(style(), prefix + QStringLiteral("colb0"), QString::number(white));
        ParSet(style(), prefix + QStringLiteral("rule0"), equalRule(numberField, QStringLiteral("10")));
        for (const auto& [key, value] : more)
            ParSet(style(), QString::fromLatin1(key), value);
    }

    void showFolder()
    {
        frSetRoot(folder, 0, false);
        driver::runEvents();
        driver::grab(&grid());
    }

    // The main window routes the grid's edit events to in-cell editing; the window has the focus.
    void routeEdits()
    {
        main->activateWindow();
        grid().setFocus();
        driver::runEvents();
    }

    grid::Grid& grid() const { return *main->MainGrid; }
    int column(int32_t field) const { return grid().columnNumber(QString::number(field)); }
    int row(int32_t id) const { return tsFindRecordRow(grid(), id); }
    QString cell(int32_t id, int32_t field) const { return grid().cellText(row(id), column(field)); }
    int loaded(int32_t id) const { return grid().dataValue(grid().rowDataIndex(row(id)), 1).toInt(); }

    // The rows top down: "H " and a header's text, "F " and a footer's text, a record's name.
    QStringList rows() const
    {
        QStringList out;
        for (int p = grid().headerRowCount(); p < grid().headerRowCount() + grid().rowCount(); ++p) {
            const int r = grid().rowAtPosition(p);
            switch (grid().rowKind(r)) {
            case grid::RowKind::GroupHeader:
                out << QStringLiteral("H ") + grid().groupRowText(r);
                break;
            case grid::RowKind::GroupFooter:
                out << QStringLiteral("F ") + grid().groupRowText(r);
                break;
            case grid::RowKind::Record:
                out << QString::number(tsGetRowRecordId(grid(), p));
                break;
            }
        }
        return out;
    }

    void openEditor(int32_t id, int32_t field)
    {
        grid().setFocus();
        grid().setCurrentCell(row(id), column(field));
        driver::press(&grid(), Qt::Key_F2);
    }

    // Moves to another record's row as a user would: the main window leaves the edited record,
    // which commits the edit, and shows the other one (what the grid's row change runs).
    void leaveRowFor(int32_t other)
    {
        tsSelectRecordRow(grid(), other);
        ASSERT_TRUE(frSetRecord(other, true, false, false));
        driver::runEvents();
        ASSERT_EQ(gTableViewState.gridEditRecord.Id, 0) << "the edit is committed";
        ASSERT_EQ(gDatabase.curRecord.Id, other);
    }

    // Types the text over the cell's value and confirms it with Enter.
    void enter(int32_t id, int32_t field, const QString& text)
    {
        openEditor(id, field);
        ASSERT_TRUE(grid().editMode()) << "no editor on field " << field;
        textEditor()->selectAll();
        driver::type(textEditor(), text);
        driver::press(textEditor(), Qt::Key_Return);
    }

    QLineEdit* textEditor() const { return grid().findChild<QLineEdit*>(QStringLiteral("GridTextEditor")); }
    QComboBox* comboEditor() const { return grid().findChild<QComboBox*>(QStringLiteral("GridComboEditor")); }

    static RecordData stored(int32_t id)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, true, true));
        return record;
    }

    static QString shotPath(const char* name)
    {
        const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        return dir + QLatin1Char('/') + QLatin1String(name);
    }

    MainForm* main = nullptr;
    int32_t folder = 0;
    std::vector<int32_t> ids;
    QString newStyle; // the keys a new style of the form starts with
};

TEST_F(MainGridJoins, GroupedStyledFolderShowsSumsTextsAndRuleColoursAndLoadsRowsAsSeen)
{
    setGroupedColouredStyle();
    showFolder();
    ASSERT_EQ(grid().recordRowCount(), recordCount);
    EXPECT_EQ(main->RecNLab->Caption(), QStringLiteral("Records: 1/60")) << "group rows are no records";
    for (const int32_t id : styleColumns)
        EXPECT_GT(column(id), 0) << "column " << id;

    // Every group is summed over all its records, also those no one has seen yet.
    const QStringList shown = rows();
    EXPECT_EQ(shown.filter(QStringLiteral("H ")),
        (QStringList { "H Colour: item 1", "H Colour: item 2", "H Colour: item 3" }));
    EXPECT_EQ(shown.filter(QStringLiteral("F ")),
        (QStringList { "F   Sum 590 Count 20", "F   Sum 610 Count 20", "F   Sum 630 Count 20" }));
    EXPECT_EQ(shown.indexOf(QStringLiteral("F   Sum 590 Count 20")), 21) << "a group of twenty records";

    // The rows in view hold their texts: the first group lists 1, 4, 7 ...
    const int32_t first = ids[0];
    ASSERT_EQ(loaded(first), 1);
    EXPECT_EQ(cell(first, nameField), QStringLiteral("part 1"));
    EXPECT_EQ(cell(first, -2), QStringLiteral("part 1"));
    EXPECT_EQ(cell(ids[3], numberField), QStringLiteral("4"));
    EXPECT_EQ(cell(ids[3], formulaField), QStringLiteral("8"));
    EXPECT_EQ(cell(first, dateField), QStringLiteral("2024/03/05"));
    EXPECT_EQ(cell(first, passwordField), QStringLiteral("******"));
    EXPECT_EQ(cell(first, comboField), QStringLiteral("item 1"));
    EXPECT_EQ(cell(first, -5), QStringLiteral("Stock"));
    EXPECT_EQ(cell(ids[3], -256), QStringLiteral("4"));
    for (int p = 0; p < grid().rowCount() + grid().headerRowCount(); ++p)
        for (int c = 1; c <= grid().columnCount(); ++c)
            EXPECT_FALSE(grid().cellText(grid().rowAtPosition(p), c).contains(QStringLiteral("s3cret")));

    // Only the amount 10 is coloured, and only in its own column.
    const int32_t ten = ids[9];
    ASSERT_EQ(loaded(ten), 1);
    EXPECT_EQ(grid().cellStyle(row(ten), column(numberField)).backColor, ui::toQColor(red));
    EXPECT_EQ(grid().cellStyle(row(ten), column(numberField)).foreColor, ui::toQColor(white));
    EXPECT_FALSE(grid().cellStyle(row(ten), column(nameField)).backColor.has_value());
    EXPECT_NE(grid().cellStyle(row(ids[6]), column(numberField)).backColor, ui::toQColor(red));

    // Rows out of view wait: the last record's row is empty until it is scrolled to.
    const int32_t last = ids.back();
    EXPECT_EQ(loaded(last), 0);
    EXPECT_TRUE(cell(last, nameField).isEmpty());
    grid().ensureVisible(row(last));
    driver::runEvents();
    driver::grab(&grid());
    EXPECT_EQ(loaded(last), 1);
    EXPECT_EQ(cell(last, nameField), QStringLiteral("part 60"));
}

TEST_F(MainGridJoins, ScreenshotOfTheGroupedColouredTable)
{
    setGroupedColouredStyle();
    showFolder();
    driver::screenshot(main, shotPath("main-grouped-table.png"));
}

TEST_F(MainGridJoins, CellEditsAreSavedAndShownAndComputedCellsRefuseThem)
{
    setStyle({ { "ts_edit_allow", QStringLiteral("1") } });
    showFolder();
    routeEdits();
    const int32_t id = ids[1];

    enter(id, nameField, QStringLiteral("bracket"));

    openEditor(id, comboField);
    ASSERT_TRUE(grid().editMode());
    ASSERT_NE(comboEditor(), nullptr);
    EXPECT_EQ(comboEditor()->currentText(), QStringLiteral("item 2"));
    EXPECT_GE(comboEditor()->count(), 30) << "the element's items";
    comboEditor()->setCurrentIndex(comboEditor()->findText(QStringLiteral("item 7")));
    driver::press(comboEditor(), Qt::Key_Return);
    EXPECT_FALSE(grid().editMode());

    // Leaving the row saves the record.
    leaveRowFor(ids[5]);
    EXPECT_EQ(qeGetData(stored(id), nameField), QStringLiteral("bracket"));
    EXPECT_EQ(qeGetData(stored(id), comboField), QStringLiteral("item 7"));
    EXPECT_EQ(cell(id, nameField), QStringLiteral("bracket"));
    EXPECT_EQ(cell(id, -2), QStringLiteral("bracket")) << "the title follows its field";
    EXPECT_EQ(cell(id, comboField), QStringLiteral("item 7"));

    // A password is typed into a masked editor and never shows in the cells.
    openEditor(id, passwordField);
    ASSERT_TRUE(grid().editMode());
    EXPECT_EQ(textEditor()->echoMode(), QLineEdit::Password);
    driver::press(textEditor(), Qt::Key_Escape);
    enter(id, passwordField, QStringLiteral("n3w"));
    leaveRowFor(ids[5]);
    EXPECT_EQ(qeGetData(stored(id), passwordField), QStringLiteral("n3w"));
    EXPECT_EQ(cell(id, passwordField), QStringLiteral("***"));
    for (int c = 1; c <= grid().columnCount(); ++c) {
        EXPECT_NE(grid().cellText(row(id), c), QStringLiteral("n3w"));
        EXPECT_NE(grid().cellText(row(id), c), QStringLiteral("s3cret"));
    }

    // A formula and a value looked up in another record are computed, never typed.
    takeMessages();
    for (const int32_t computed : { formulaField, lookupField }) {
        SCOPED_TRACE(computed);
        openEditor(id, computed);
        EXPECT_FALSE(grid().editMode());
        driver::press(&grid(), Qt::Key_X);
        EXPECT_FALSE(grid().editMode());
    }
    EXPECT_EQ(cell(id, formulaField), QStringLiteral("4"));
    EXPECT_EQ(qeGetData(stored(id), nameField), QStringLiteral("bracket"));
}

TEST_F(MainGridJoins, GroupedGridKeepsItsGroupsAndSumsAfterAnEdit)
{
    setGroupedColouredStyle({ { "ts_edit_allow", QStringLiteral("1") } });
    showFolder();
    routeEdits();
    const int32_t id = ids[3]; // 4 in the first group

    enter(id, numberField, QStringLiteral("104"));
    leaveRowFor(ids[6]);

    EXPECT_EQ(qeGetData(stored(id), numberField), QStringLiteral("104"));
    EXPECT_EQ(cell(id, numberField), QStringLiteral("104"));
    EXPECT_EQ(cell(id, formulaField), QStringLiteral("208")) << "the formula reading it follows";
    EXPECT_EQ(rows().filter(QStringLiteral("F ")),
        (QStringList { "F   Sum 690 Count 20", "F   Sum 610 Count 20", "F   Sum 630 Count 20" }));

    // The next edit in the grouped grid works as the first.
    enter(ids[0], nameField, QStringLiteral("washer"));
    leaveRowFor(ids[6]);
    EXPECT_EQ(qeGetData(stored(ids[0]), nameField), QStringLiteral("washer"));
    EXPECT_EQ(cell(ids[0], nameField), QStringLiteral("washer"));
    EXPECT_EQ(rows().filter(QStringLiteral("H ")).size(), 3);

    // A record given another group's value moves to that group.
    openEditor(ids[0], comboField);
    ASSERT_TRUE(grid().editMode());
    comboEditor()->setCurrentIndex(comboEditor()->findText(QStringLiteral("item 2")));
    driver::press(comboEditor(), Qt::Key_Return);
    leaveRowFor(ids[6]);
    EXPECT_EQ(qeGetData(stored(ids[0]), comboField), QStringLiteral("item 2"));
    EXPECT_EQ(rows().filter(QStringLiteral("F ")),
        (QStringList { "F   Sum 689 Count 19", "F   Sum 611 Count 21", "F   Sum 630 Count 20" }));
}

TEST_F(MainGridJoins, DraggedRowsAreStoredAndShownInTheirNewOrder)
{
    setStyle({});
    showFolder();
    const int32_t dragged = ids[0];
    grid().setCurrentRow(row(dragged));
    const int at = grid().positionOfRow(row(dragged));
    grid().selectRange(at, at);
    QMimeData data;
    tsGridStartDrag(grid(), data);
    // Over the lower half of the third row.
    const QRect over = grid().cellArea(row(ids[2]), column(nameField));
    tsGridDragOver(grid(), data, over.top() + over.height() * 3 / 4);
    tsGridDrop(grid(), data);
    driver::runEvents();

    // The grid lists the new order at once.
    EXPECT_EQ(rows().mid(0, 4),
        (QStringList { QString::number(ids[1]), QString::number(ids[2]), QString::number(ids[0]),
            QString::number(ids[3]) }));
    driver::grab(&grid());
    EXPECT_EQ(grid().cellText(grid().rowAtPosition(grid().headerRowCount() + 2), column(nameField)),
        QStringLiteral("part 1"));
    EXPECT_EQ(cell(dragged, -256), QStringLiteral("3")) << "its place in the list";

    // The store has it once the folder is left (the folder is saved then).
    frSetRoot(addFolder(mainFolderId, QStringLiteral("Other")), 0, false);
    driver::runEvents();
    FolderInfo info;
    neLoadRoot(folder, info, true);
    const std::vector<int32_t> expected = { ids[1], ids[2], ids[0], ids[3] };
    ASSERT_EQ(info.RecordCount, recordCount);
    EXPECT_EQ(std::vector<int32_t>(info.RecordIds.begin(), info.RecordIds.begin() + 4), expected);
    showFolder();
    EXPECT_EQ(rows().mid(0, 4),
        (QStringList { QString::number(ids[1]), QString::number(ids[2]), QString::number(ids[0]),
            QString::number(ids[3]) }))
        << "shown again in the stored order";
}

TEST_F(MainGridJoins, DamagedStylesChangeNothingAndKeepTheSystemColumns)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        QStringList messages;
    } cases[] = {
        { "a form that does not exist", { { "ts_form_id", "555" } }, { "ERROR: tsSet, Incorrect Form ID" } },
        { "damaged numbers",
            { { "ts_col_n", "2147483647" }, { "ts_col_id1", "abc" }, { "ts_back_col_u", "1" }, { "ts_back_col", "x" },
                { "ts_header_font", "???" }, { "cr_24_n", "many" }, { "cr_24_cola0", "red" } },
            {} },
        { "a colour rule that does not parse", { { "cr_24_n", "1" }, { "cr_24_cola0", "255" }, { "cr_24_rule0", "(((" } },
            {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStyle({});
        for (const auto& [key, value] : c.keys)
            ParSet(style(), QString::fromLatin1(key), QString::fromLatin1(value));
        const QString given = style();
        takeMessages();
        showFolder();
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_EQ(style(), given) << "the stored style is not changed";
        EXPECT_EQ(grid().recordRowCount(), recordCount);
        for (const int32_t system : { -3, -5, -25, -256 })
            EXPECT_GT(column(system), 0) << "column " << system;
        EXPECT_EQ(cell(ids[0], -5), QStringLiteral("Stock"));
        EXPECT_FALSE(grid().cellStyle(row(ids[9]), column(numberField)).backColor.has_value());
    }
}

} // namespace
} // namespace korva
