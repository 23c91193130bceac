// The shown value is the stored value. The main window shows records of a form holding every
// element kind that shows a stored value, each with a stored value past the element's limits
// (length, lines, mask, type), and the result list shows the same records in its cells:
// - each control shows its record's value whole (or plainly marked, as a flag that is not "1"
//   shows unset), never cut, and never what it showed for the record before;
// - showing changes no stored value;
// - a keystroke changes only what the user did, and a cancelled editor changes nothing;
// - a grid cell shows the field's display text whole, and an in-cell editor left unchanged or
//   cancelled leaves the value as it was.
// Kinds covered (one row each in `shownKinds`): text with a length from its mask, text with a
// length of its own, multi-line text, number, date, combo, flag, formula, rich text and value
// button. A new kind is one more row: its element kind, its parameters, the over-limit value of
// record A, the value of record B, how its control shows a value, what it shows for A and B when
// that is not the stored value, and whether its grid cell opens an editor.
#include "FormFixture.h"

#include "common/ParamString.h"
#include "dialogs/CodeForm.h"
#include "forms/ElementControls.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecordShow.h"
#include "forms/TextElements.h"
#include "forms/UpdateBatch.h"
#include "formula/FormulaCompiler.h"
#include "formula/MathCatalogue.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormulaValues.h"
#include "store/OpenRecordPool.h"
#include "store/RecordValues.h"
#include "tableview/GridRows.h"
#include "tableview/TableStyleApply.h"
#include "tableview/TableViewState.h"
#include "support/QStringPrinting.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include <functional>

using namespace korva;
using korva::testing::params;

namespace {

namespace driver = ui::testing;

QString text(QWidget* control) { return dynamic_cast<ui::TextBox&>(*control).Text(); }
QString comboText(QWidget* control) { return dynamic_cast<ui::ComboBox&>(*control).Text(); }
QString flagValue(QWidget* control) { return QString::number(dynamic_cast<ui::CheckBox&>(*control).Value()); }
QString richText(QWidget* control) { return dynamic_cast<richtext::RichTextBox&>(*control).Text(); }
QString buttonCaption(QWidget* control) { return dynamic_cast<ui::PictureBox&>(*control).Tag(); }

const QString longText = QStringLiteral("ABCDEFGH");
const QString lines = QStringLiteral("Line one\r\nLine two\r\nLine three");
const QString longAddress = QStringLiteral("orders.and.returns.of.the.north.east.warehouse@example.com");
const QString longNotes = QString(QStringLiteral("Notes without formatting. ")).repeated(12);

struct ShownKind {
    const char* name;
    int16_t kind;
    std::initializer_list<std::pair<const char*, const char*>> settings;
    QString storedA; // past the element's limits
    QString storedB;
    std::function<QString(QWidget*)> shown;
    QString shownA; // what the control shows for A; "" for the stored value itself
    QString shownB;
    bool cellEditor = true; // whether its grid cell opens an editor in the cell
};

const ShownKind shownKinds[] = {
    {"text, length of its mask", ElText, {{"tformat", "?????"}}, longText, QStringLiteral("XY"), text},
    {"text, length of its own", ElText, {{"initdatetime", "1"}, {"tsize", "5"}}, longText, QStringLiteral("XY"), text},
    {"multi-line text", ElMultiLine, {{"tlimit", "10"}}, lines, QStringLiteral("short"), text},
    {"number", ElText, {{"ttype", "5"}}, QStringLiteral("12abc"), QStringLiteral("7"), text},
    {"date", ElText, {{"ttype", "3"}}, QStringLiteral("2024-13-45"), QStringLiteral("2024-03-05"), text, {},
        QStringLiteral("3/5/2024")},
    {"combo", ElCombo, {{"liststr", "Red\r\nGreen"}}, QStringLiteral("Purple"), QStringLiteral("Green"), comboText},
    {"flag", ElFlag, {}, QStringLiteral("yes"), QStringLiteral("1"), flagValue, QStringLiteral("0"), QStringLiteral("1")},
    {"formula", ElText, {{"ttype", "2"}}, QStringLiteral("n/a"), QStringLiteral("12.5"), text, {}, {}, false},
    {"rich text", ElRichText, {}, longNotes, QStringLiteral("brief"), richText, {}, {}, false},
    {"value button", ElValueButton, {{"doing", "0"}}, longAddress, QStringLiteral("a@example.com"), buttonCaption},
};

class ShownValue : public korva::testing::FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        static const bool catalogue = mathLoadFunctionTable();
        ASSERT_TRUE(catalogue);
        useWindowLayout();
        item = addForm({ElText, ElText, ElMultiLine, ElText, ElText, ElCombo, ElFlag, ElText, ElRichText, ElValueButton});
        FormDef& f = formAt(item);
        f.Height = 9000;
        f.MainFieldId = id(0);
        std::map<int32_t, QString> a;
        std::map<int32_t, QString> b;
        int16_t i = 0;
        for (const ShownKind& k : shownKinds) {
            ElementDef& e = element(item, i);
            EXPECT_EQ(e.Kind, k.kind) << k.name;
            e.Params = params(k.settings);
            e.Left = 300;
            e.Top = 300 + 700 * i;
            e.Width = 3000;
            e.Height = k.kind == ElMultiLine || k.kind == ElRichText ? 600 : 315;
            a[e.Id] = k.storedA;
            b[e.Id] = k.storedB;
            ++i;
        }
        ieRebuildFieldCache();
        folder = addFolder(mainFolderId, QStringLiteral("Items"));
        first = addListedRecordOfForm(folder, f.Id, a);
        second = addListedRecordOfForm(folder, f.Id, b);
        frSetRoot(folder, first, false);
        ASSERT_EQ(gDatabase.curRecord.Id, first);
        driver::runEvents();
        takeMessages();
    }

    void TearDown() override
    {
        driver::dropAnswers();
        resetUpdateBatch();
        QLocale::setDefault(QLocale::c());
        FormFixture::TearDown();
    }

    int32_t id(int16_t elementIndex) const { return element(item, elementIndex).Id; }
    QWidget* control(int16_t elementIndex) const { return frGetElementObj(form, elementIndex); }
    static QString value(int32_t fieldId) { return qeGetData(gDatabase.curRecord, fieldId); }

    // Each control shows its value for the record now shown, and the record holds what it held.
    void expectShown(bool recordA)
    {
        int16_t i = 0;
        for (const ShownKind& k : shownKinds) {
            SCOPED_TRACE(k.name);
            const QString stored = recordA ? k.storedA : k.storedB;
            const QString expected = recordA ? k.shownA : k.shownB;
            EXPECT_EQ(k.shown(control(i)), expected.isEmpty() ? stored : expected);
            EXPECT_EQ(value(id(i)), stored);
            ++i;
        }
    }

    // The user clicks into the text box, goes to the end of its text and presses the key.
    void keyAtEnd(int16_t elementIndex, Qt::Key key, const QString& typed = QString())
    {
        auto* box = dynamic_cast<ui::TextBox*>(control(elementIndex));
        ASSERT_NE(box, nullptr);
        form->activateWindow();
        QApplication::setActiveWindow(form);
        driver::click(box);
        driver::press(box, Qt::Key_End, box->MultiLine() ? Qt::ControlModifier : Qt::NoModifier);
        if (typed.isEmpty())
            driver::press(box, key);
        else
            driver::type(box, typed);
    }

    int16_t item = -1;
    int32_t folder = 0;
    int32_t first = 0, second = 0;
};

TEST_F(ShownValue, EveryKindShowsTheStoredValueWholeAndNeverThePreviousRecords)
{
    expectShown(true);
    driver::screenshot(form, shots() + QStringLiteral("/shown-values-past-limits.png"));
    ASSERT_TRUE(frSetRecord(second, false, false, false));
    driver::runEvents();
    expectShown(false);
    ASSERT_TRUE(frSetRecord(first, false, false, false));
    driver::runEvents();
    expectShown(true);
}

TEST_F(ShownValue, AKeystrokeChangesOnlyWhatTheUserDid)
{
    // The limits refuse typing past them; deleting from a longer value deletes one character
    // (a masked field then stores "", as for any text that does not fit its mask).
    for (const int16_t i : {int16_t(0), int16_t(1), int16_t(2)}) {
        const ShownKind& k = shownKinds[i];
        SCOPED_TRACE(k.name);
        keyAtEnd(i, Qt::Key_unknown, QStringLiteral("Z"));
        EXPECT_EQ(value(id(i)), k.storedA) << "typing past the limit is refused";
        EXPECT_EQ(text(control(i)), k.storedA);
        keyAtEnd(i, Qt::Key_Backspace);
        EXPECT_EQ(value(id(i)), i == 0 ? QString() : k.storedA.chopped(1));
        EXPECT_EQ(text(control(i)), k.storedA.chopped(1));
    }
    // The record shown next keeps its own values, and its box takes typing from its own text.
    ASSERT_TRUE(frSetRecord(second, false, false, false));
    driver::runEvents();
    keyAtEnd(2, Qt::Key_unknown, QStringLiteral("s"));
    EXPECT_EQ(value(id(2)), QStringLiteral("shorts"));
    EXPECT_EQ(value(id(0)), QStringLiteral("XY"));
}

TEST_F(ShownValue, ACancelledEditorChangesNothing)
{
    // The formula editor cancelled on a value that is no formula.
    bool opened = false;
    driver::answerNextModal([&](QWidget* window) {
        auto* editor = qobject_cast<CodeForm*>(window);
        ASSERT_NE(editor, nullptr);
        opened = true;
        driver::click(editor->CancelButt);
    });
    const int16_t formIndex = formWindowState(form).FormFormI;
    bool force = false;
    elsEditTextValue(form, gDatabase.curRecord, formIndex, frCtlIndexOfElement(formIndex, ElText, 7), force);
    EXPECT_TRUE(opened);
    EXPECT_EQ(value(id(7)), QStringLiteral("n/a"));
    EXPECT_EQ(text(control(7)), QStringLiteral("n/a"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ShownValue, AGridCellShowsTheDisplayTextWholeAndAnUnchangedEditorKeepsTheValue)
{
    grid::Grid& list = *resultPanes().ReportList;
    QString style = params({{"ts_col_n", "0"}, {"ts_edit_allow", "1"}});
    ParSet(style, QStringLiteral("ts_form_id"), QString::number(formAt(item).Id));
    int32_t n = 0;
    for (const ElementDef& e : formAt(item).Elements)
        ParSet(style, QStringLiteral("ts_col_id%1").arg(n++), QString::number(e.Id));
    ParSet(style, QStringLiteral("ts_col_n"), QString::number(n));
    tsSet(form, list, style);
    const int row = tsAddRecordRow(list, first);
    tsFillRowCells(list, row, gDatabase.curRecord);
    list.show();
    driver::runEvents();

    int16_t i = -1;
    for (const ShownKind& k : shownKinds) {
        SCOPED_TRACE(k.name);
        const int column = list.columnNumber(QString::number(id(++i)));
        ASSERT_GT(column, 0);
        EXPECT_EQ(list.cellText(row, column), qeFieldText(gDatabase.curRecord, id(i), false, false, QString()));
        if (k.kind == ElFlag)
            continue; // a flag's cell has no editor: a click on it is the user's change
        // Opened and left with Enter, then opened and cancelled with Escape.
        for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Escape}) {
            list.setFocus();
            list.setCurrentCell(row, column);
            list.setEditMode(true);
            EXPECT_EQ(list.editMode(), k.cellEditor);
            if (QWidget* editor = QApplication::focusWidget(); list.editMode() && editor)
                driver::press(editor, leave);
            driver::runEvents();
            EXPECT_FALSE(list.editMode());
            EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord.Id == first ? gTableViewState.gridEditRecord
                                                                            : gDatabase.curRecord,
                          id(i)),
                k.storedA);
        }
    }
    driver::screenshot(&list, shots() + QStringLiteral("/shown-values-in-grid-cells.png"));
}

} // namespace
