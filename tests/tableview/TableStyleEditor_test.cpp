// The table-style editor through its launcher: what its pages write into the style, how the
// preview follows, OK against Cancel, printed-table styles, group lists, the style buffer,
// rename and delete; and screenshots of every page.
#include "support/DatabaseFixture.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/NumberCombos.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/RecordSort.h"
#include "store/TableStyleDefaults.h"
#include "tableview/CheckList.h"
#include "tableview/StyleBuffer.h"
#include "tableview/TableStyleEditing.h"
#include "tableview/TableStyleForm.h"
#include "tableview/TableStyleWindow.h"
#include "wizard/GroupSummaryPage.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QMessageBox>

#include <functional>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// Drives the style editor as a user would, through the launcher suEditTableViewSettings, which
// blocks until the dialog closes and then returns the resulting style string. The user's part is
// therefore queued first with answerNextModal and runs while the call is waiting; the same holds
// for each colour, font, message or wizard dialog that a click opens. During that time tests look
// at the controls, the preview TS_Grid and the working style tsParSS, and afterwards they compare
// the returned string. One shared form serves the repeated openings, so whatever plays the user
// must also close it. The last two tests call editing helpers directly, without a window.
const QString shotDir = QStringLiteral(KORVA_SCREENSHOT_DIR);

// These ids are also the number at the end of a column's settings: ts_col_width2 and cr_2_n belong
// to the price field.
constexpr int32_t titleField = 1, priceField = 2, photoField = 3, shelfField = 4;

// A setting that is missing reads as an empty string, so comparing with "" checks that a key was
// not written.
QString key(const QString& style, const char* name) { return ParGet(style, QString::fromUtf8(name)); }

// Chooses the colour in the next colour dialog; an invalid colour cancels it.
void answerColor(const QColor& color)
{
    // Call this before the click that opens the dialog, since that click does not return until the
    // dialog is closed. The colour is captured by value because the lambda runs after this
    // function has ended.
    driver::answerNextModal([color](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        if (!color.isValid()) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(color);
        dialog->accept();
    });
}

// Works like answerColor: it must be queued before the click, and the font is copied into the
// lambda.
void answerFont(const QFont& font)
{
    driver::answerNextModal([font](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
}

// Gives 0 when the preview has no such column, which the tests use to tell that a field is not
// shown.
int previewColumn(const tsForm& editor, int32_t fieldId) { return editor.TS_Grid->columnNumber(QString::number(fieldId)); }

// The texts of the column list's rows in their order.
QStringList listTexts(const grid::Grid& list)
{
    QStringList texts;
    // Goes by position on the screen and turns each into a row number, because the order shown is
    // what the tests compare after columns were moved. Heading rows are skipped.
    for (int position = 0; position < list.rowCount(); ++position)
        texts << list.cellText(list.rowAtPosition(list.headerRowCount() + position), checkListTextColumn);
    return texts;
}

// Gives 0 when no row has the text; otherwise the place in listTexts is turned back into the
// grid's row number.
int listRow(const grid::Grid& list, const QString& text)
{
    const int position = int(listTexts(list).indexOf(text));
    return position < 0 ? 0 : list.rowAtPosition(list.headerRowCount() + position);
}

// The state is 0 for a column left out, 1 for one that is ticked and 2 for one that is locked in.
int listCheck(const grid::Grid& list, const QString& text)
{
    return list.cellValue(listRow(list, text), checkListStateColumn).toInt();
}

// A click (in viewport pixels) at the centre of a cell.
void clickCell(grid::Grid& grid, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QRect area = grid.cellArea(row, column);
    // A null area means there is nothing to click. The ASSERT ends just this helper, not the
    // calling test, which goes on with the failure recorded.
    ASSERT_FALSE(area.isNull());
    // Cell areas are in twips while the driver wants pixels, hence the division.
    driver::click(grid.viewport(), area.center() / grid::twipsPerPixel, Qt::LeftButton, modifiers);
}

// By default the click lands on the text, which selects the row without changing its tick; pass
// checkListStateColumn to toggle it.
void clickListRow(tsForm& editor, const QString& text, int column = checkListTextColumn,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    clickCell(*editor.ts_Cols, listRow(*editor.ts_Cols, text), column, modifiers);
}

// Gives each test a form with four known fields and a style that shows three of them. The field
// left out, Shelf, is there for the tests that add a column.
class TableStyleEditor : public testing::DatabaseFixture {
protected:
    TableStyleEditor()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Both windows are put in place before a test opens anything: the launcher needs the
        // editor, and the summary buttons need the wizard.
        installTableStyleWindow();
        installWizardWindow();
        // An existing form of the new database is taken over. Its id stays, while its elements are
        // replaced, so the field ids are known to the tests.
        FormDef& form = formAt(0);
        formId = form.Id;
        form.Elements.clear();
        const struct {
            int32_t id;
            int16_t kind;
            const char* name;
        } fields[] = {{titleField, ElText, "Title"}, {priceField, ElText, "Price"}, {photoField, ElImage, "Photo"},
            {shelfField, ElText, "Shelf"}};
        for (const auto& f : fields) {
            ElementDef element;
            element.Id = f.id;
            element.Kind = f.kind;
            element.Name = QString::fromUtf8(f.name);
            form.Elements.push_back(element);
        }
        // The count is kept beside the vector and must agree with it after the elements were
        // replaced.
        form.ElementCount = int16_t(form.Elements.size());
        // The elements this id may have named are gone, so it must be pointed at one of the new
        // fields.
        form.MainFieldId = titleField;
        style = styleOf(formId, QStringLiteral("Parts"));
    }

    // A new style of the form (default looks) with three fields as columns.
    static QString styleOf(int32_t form, const QString& name)
    {
        QString s;
        // 2001 becomes the style's ts_id, which later tests expect to find unchanged in the
        // answer.
        tsSetDefaults(s, form, 2001, 1, name);
        const int32_t columns[] = {titleField, priceField, photoField};
        ParSet(s, QStringLiteral("ts_col_n"), QStringLiteral("3"));
        for (int i = 0; i < 3; ++i) {
            ParSet(s, QStringLiteral("ts_col_id%1").arg(i), QString::number(columns[i]));
            tsSetColumnDefaults(s, columns[i]);
        }
        // Written after the column defaults, so these fixed widths win over the default ones and
        // tests can name them.
        const std::pair<const char*, QString> widths[] = {{"ts_col_width1", QStringLiteral("1800")},
            {"ts_col_width2", QStringLiteral("1200")}, {"ts_col_width3", QStringLiteral("1500")}};
        for (const auto& [k, v] : widths)
            ParSet(s, QString::fromUtf8(k), v);
        return s;
    }

    // Opens the editor on the style through its launcher; act plays the user and closes it.
    QString open(const QString& params, const std::function<void(tsForm&)>& act, bool sortGroup = false,
        bool forPrint = false, bool allowDelete = false)
    {
        driver::answerNextModal([act](QWidget* w) {
            auto* editor = qobject_cast<tsForm*>(w);
            ASSERT_NE(editor, nullptr);
            // Lets the window finish showing before act looks at which controls are visible or
            // clicks on them.
            driver::runEvents();
            act(*editor);
        });
        // One flag serves both the sort and the group argument, so a test gets the two parts
        // together or not at all. The call returns once act has closed the editor.
        const QString answer = suEditTableViewSettings(params, sortGroup, sortGroup, forPrint, allowDelete, -1);
        // Collected after each opening, so that trouble noted by the driver is reported with the
        // dialog that caused it and not with a later one.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        return answer;
    }

    static void showPage(tsForm& editor, const QString& tabKey)
    {
        // The page is found by its key, so the tests do not depend on the order of the tabs.
        editor.MainTab->setSelectedIndex(editor.MainTab->TabIndex(tabKey));
        driver::runEvents();
    }

    int32_t formId = 0;
    QString style;
};

TEST_F(TableStyleEditor, PagesWriteTheStyleAndThePreviewFollows)
{
    const QString answer = open(style, [](tsForm& editor) {
        grid::Grid& preview = *editor.TS_Grid;
        // Rows: row height and selection colours.
        showPage(editor, QStringLiteral("ts_rows"));
        driver::choose(editor.TS_RowHeightCombo, 4);
        // Entry 4 gives 300 + 4 * 150 = 900 twips, which is the same as the 3 * 20 * 15 written
        // here.
        EXPECT_EQ(preview.defaultRowHeight(), 3 * 20 * 15);
        // Button 5 sets the selection's background and button 6 its text colour. Each answer is
        // queued just before its own click, so the two colours cannot be swapped.
        answerColor(QColor(10, 20, 30));
        driver::click(editor.TS_ColCol(5));
        answerColor(QColor(200, 210, 220));
        driver::click(editor.TS_ColCol(6));
        EXPECT_EQ(preview.style(QStringLiteral("Selection")).backColor, QColor(10, 20, 30));
        EXPECT_EQ(preview.style(QStringLiteral("Selection")).foreColor, QColor(200, 210, 220));
        // Header: hiding it takes the heading row out of the preview and disables its looks.
        ASSERT_EQ(preview.headerRowCount(), 1);
        editor.ts_HeaderCheck(0)->click();
        EXPECT_EQ(preview.headerRowCount(), 0);
        EXPECT_FALSE(editor.TS_Butt(2)->isEnabled());
        // The second click brings the header back. This is why the answer is expected to have
        // ts_header at 1 and ts_header_hide at 0.
        editor.ts_HeaderCheck(0)->click();
        EXPECT_TRUE(editor.TS_Butt(2)->isEnabled());
        showPage(editor, QStringLiteral("ts_header"));
        answerFont(QFont(QStringLiteral("Liberation Serif"), 14));
        driver::click(editor.TS_Butt(2));
        // An ASSERT and not an EXPECT, because the next line reads the optional font.
        ASSERT_TRUE(preview.style(QStringLiteral("Heading")).font.has_value());
        EXPECT_EQ(preview.style(QStringLiteral("Heading")).font->family(), QStringLiteral("Liberation Serif"));
        // Background: grid lines off disable their colour and 3D box.
        showPage(editor, QStringLiteral("ts_back"));
        // The click below toggles, so the lines must be on at this point; otherwise it would
        // switch them on.
        ASSERT_NE(preview.gridLines(), grid::GridLines::None);
        editor.ts_GridCheck->click();
        EXPECT_EQ(preview.gridLines(), grid::GridLines::None);
        EXPECT_FALSE(editor.TS_ColCol(7)->isEnabled());
        EXPECT_FALSE(editor.tsGrid3DCheck->isEnabled());
        // Columns: a click on a preview cell chooses its column; its colour shows at once.
        const int price = previewColumn(editor, priceField);
        ASSERT_GT(price, 0);
        // Raises the grid's signal directly instead of clicking with the mouse. It must make the
        // price the current column before the next colour, alignment and font are chosen, as these
        // go to the current column.
        editor.TS_Grid->headerClicked(price);
        EXPECT_EQ(editor.CurColumnId, priceField);
        showPage(editor, QStringLiteral("ts_cols"));
        answerColor(QColor(255, 0, 0));
        driver::click(editor.TS_ColCol(0));
        EXPECT_EQ(preview.cellStyle(preview.currentRow(), price).backColor, QColor(255, 0, 0));
        driver::choose(editor.AlignCombo, 1);
        // A column font taller than the rows makes the rows higher.
        const int heightBefore = editor.TS_RowHeightCombo->ListIndex();
        // 60 points is far more than the rows set above can hold, so the editor has to move the
        // height combo to a later entry by itself.
        answerFont(QFont(QStringLiteral("Liberation Sans"), 60));
        driver::click(editor.TS_Butt(0));
        EXPECT_GT(editor.TS_RowHeightCombo->ListIndex(), heightBefore);
        driver::click(editor.OkButt);
    });
    EXPECT_FALSE(gTableStyleDialogCancelled);
    // Red is the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(key(answer, "ts_sel_colb"), QString::number(10 + 20 * 256 + 30 * 65536));
    EXPECT_EQ(key(answer, "ts_sel_colf"), QString::number(200 + 210 * 256 + 220 * 65536));
    EXPECT_EQ(key(answer, "ts_header"), "1");
    EXPECT_EQ(key(answer, "ts_header_hide"), "0");
    EXPECT_TRUE(key(answer, "ts_header_font").contains(QStringLiteral("Liberation Serif")));
    EXPECT_EQ(key(answer, "ts_grid"), "0");
    EXPECT_EQ(key(answer, "ts_col_colb2"), QString::number(255));
    EXPECT_EQ(key(answer, "ts_col_align2"), "1");
    EXPECT_TRUE(key(answer, "ts_col_font2").contains(QStringLiteral("Liberation Sans")));
    // Entry 4 was chosen at the start, so a larger number shows that the height raised for the
    // font was saved too.
    EXPECT_GT(key(answer, "ts_row_height").toInt(), 4);
    // The other columns keep their looks.
    EXPECT_EQ(key(answer, "ts_col_colb1"), key(style, "ts_col_colb1"));
}

TEST_F(TableStyleEditor, CancelEscAndTheCloseBoxLeaveTheStyleAsItWas)
{
    // The button, the Escape key and the closing of the window reach the editor by different
    // routes but must end the same way.
    const std::function<void(tsForm&)> ways[] = {
        [](tsForm& editor) { driver::click(editor.CancelButt); },
        [](tsForm& editor) { driver::press(&editor, Qt::Key_Escape); },
        [](tsForm& editor) { editor.close(); },
    };
    for (const auto& way : ways) {
        // Several settings are changed before leaving, so that an unchanged answer proves they
        // were thrown away. The whole string is compared, so even a key that was merely added or
        // moved would fail.
        const QString answer = open(style, [&way](tsForm& editor) {
            showPage(editor, QStringLiteral("ts_rows"));
            driver::choose(editor.TS_RowHeightCombo, 6);
            editor.ts_GridCheck->click();
            showPage(editor, QStringLiteral("ts_back"));
            answerColor(QColor(1, 2, 3));
            driver::click(editor.TS_ColCol(8));
            way(editor);
        });
        EXPECT_EQ(answer, style);
        EXPECT_TRUE(gTableStyleDialogCancelled);
        EXPECT_TRUE(sharedTableStyleForm().isLoaded()) << "the editor is only hidden";
    }
    // A cancelled colour chooser changes nothing either.
    const QString answer = open(style, [](tsForm& editor) {
        showPage(editor, QStringLiteral("ts_back"));
        // An invalid colour makes the helper reject the chooser. The editor itself is closed with
        // OK, so the old colour can survive only if the cancelled chooser wrote nothing.
        answerColor(QColor());
        driver::click(editor.TS_ColCol(8));
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(key(answer, "ts_back_col"), key(style, "ts_back_col"));
}

TEST_F(TableStyleEditor, ThePreviewHasTwoSampleRowsTheSecondSelected)
{
    open(style, [](tsForm& editor) {
        const grid::Grid& preview = *editor.TS_Grid;
        ASSERT_EQ(preview.rowCount(), 2);
        // The first body position equals the number of heading rows, because positions count from
        // 0 with the headings included.
        const int first = preview.rowAtPosition(preview.headerRowCount());
        const int second = preview.rowAtPosition(preview.headerRowCount() + 1);
        EXPECT_FALSE(preview.rowSelected(first));
        EXPECT_TRUE(preview.rowSelected(second));
        const int title = previewColumn(editor, titleField);
        EXPECT_EQ(preview.cellText(first, title), "Test");
        EXPECT_EQ(preview.cellText(second, title), "Test Sel");
        editor.CancelButt->click();
    });
}

TEST_F(TableStyleEditor, OpeningAgainShowsTheNewStylesValues)
{
    // The two styles differ in each setting that is checked below. The plain one is opened first,
    // so the shared form holds its values when the custom one arrives.
    QString plain = style;
    ParSet(plain, QStringLiteral("ts_back_col_u"), QStringLiteral("0"));
    ParSet(plain, QStringLiteral("ts_back_pic_u"), QStringLiteral("0"));
    QString custom = style;
    ParSet(custom, QStringLiteral("ts_back_col_u"), QStringLiteral("1"));
    ParSet(custom, QStringLiteral("ts_back_pic_u"), QStringLiteral("1"));
    ParSet(custom, QStringLiteral("ts_row_height"), QStringLiteral("3"));
    ParSet(custom, QStringLiteral("ts_back_rows_transp"), QStringLiteral("35"));
    open(plain, [](tsForm& editor) { editor.OkButt->click(); });
    const QString answer = open(custom, [](tsForm& editor) {
        EXPECT_EQ(editor.ts_Check(0)->Value(), 1);
        EXPECT_EQ(editor.ts_Check(1)->Value(), 1);
        // The stored level is used directly as the entry's index.
        EXPECT_EQ(editor.TS_RowHeightCombo->ListIndex(), 3);
        EXPECT_EQ(editor.ts_RowsTransp->List(editor.ts_RowsTransp->ListIndex()), "35%");
        editor.OkButt->click();
    });
    EXPECT_EQ(key(answer, "ts_back_col_u"), "1");
    EXPECT_EQ(key(answer, "ts_back_pic_u"), "1");
    // A transparency that is no entry selects none and stays stored.
    ParSet(custom, QStringLiteral("ts_back_rows_transp"), QStringLiteral("7"));
    const QString kept = open(custom, [](tsForm& editor) {
        // With no entry selected, pressing OK must leave the stored 7 alone instead of writing an
        // empty or first value.
        EXPECT_EQ(editor.ts_RowsTransp->ListIndex(), -1);
        editor.OkButt->click();
    });
    EXPECT_EQ(key(kept, "ts_back_rows_transp"), "7");
}

TEST_F(TableStyleEditor, APrintedTableShowsThePrintIntervalAndNoBackground)
{
    // The style starts with a background colour and a transparency, so the test can see both being
    // taken out for a printed table.
    QString printed = style;
    ParSet(printed, QStringLiteral("ts_back_col_u"), QStringLiteral("1"));
    ParSet(printed, QStringLiteral("ts_back_rows_transp"), QStringLiteral("40"));
    const QString answer = open(printed, [](tsForm& editor) {
        showPage(editor, QStringLiteral("ts_rows"));
        EXPECT_TRUE(editor.ts_RecIntCheck->isVisible());
        EXPECT_FALSE(editor.ts_FitLastCheck->isVisible());
        EXPECT_FALSE(editor.tsSelHide->isVisible());
        // The number box can be used only after its check box is ticked, so the tick must come
        // before the typing.
        EXPECT_FALSE(editor.ts_RecIntText(0)->isEnabled());
        editor.ts_RecIntCheck->click();
        EXPECT_TRUE(editor.ts_RecIntText(0)->isEnabled());
        driver::type(editor.ts_RecIntText(0), QStringLiteral("5"));
        driver::screenshot(&editor, shotDir + QStringLiteral("/table_style_print_rows.png"));
        showPage(editor, QStringLiteral("ts_back"));
        EXPECT_TRUE(editor.ts_GridCheck->isVisible());
        EXPECT_FALSE(editor.ts_Check(0)->isVisible());
        EXPECT_FALSE(editor.tsGrid3DCheck->isVisible());
        driver::screenshot(&editor, shotDir + QStringLiteral("/table_style_print_background.png"));
        // The two flags after this lambda turn on the sort and group part and the print mode.
        editor.OkButt->click();
    }, true, true);
    // A printed table stores its last column as not fitted. The background flag ends up empty
    // while the transparency is written as 0, so the two are not cleared in the same way.
    EXPECT_EQ(key(answer, "ts_nofitlastcol"), "1");
    EXPECT_EQ(key(answer, "ts_back_col_u"), "");
    EXPECT_EQ(key(answer, "ts_back_rows_transp"), "0");
    EXPECT_EQ(key(answer, "ts_recint"), "1");
    EXPECT_EQ(key(answer, "ts_recint0"), "5");
}

TEST_F(TableStyleEditor, TheSecondGroupLevelFollowsTheFirst)
{
    const QString answer = open(style, [](tsForm& editor) {
        showPage(editor, QStringLiteral("ts_sort"));
        ui::ComboBox& first = *editor.ts_GrCombo(0);
        ui::ComboBox& second = *editor.ts_GrCombo(1);
        EXPECT_TRUE(first.isEnabled());
        EXPECT_FALSE(second.isEnabled());
        // Collects the field id behind each entry. Comparing ids avoids depending on the captions,
        // and the place of an id in the list is the index that choose needs.
        const auto offered = [](const ui::ComboBox& combo) {
            QList<int32_t> ids;
            for (int i = 0; i < combo.ListCount(); ++i)
                ids << combo.ItemData(i);
            return ids;
        };
        ASSERT_EQ(offered(first).value(0), 0) << "the empty entry comes first";
        EXPECT_TRUE(offered(first).contains(priceField));
        driver::choose(&first, int(offered(first).indexOf(priceField)));
        EXPECT_TRUE(second.isEnabled());
        EXPECT_EQ(offered(second), offered(first));
        driver::choose(&second, int(offered(second).indexOf(titleField)));
        // Read from the working style while the dialog is open, because the value is emptied again
        // before OK.
        EXPECT_EQ(ParGet(editor.tsParSS, QStringLiteral("ts_group_id1")), QString::number(titleField));
        // Emptying the first level empties and disables the second.
        driver::choose(&first, 0);
        EXPECT_FALSE(second.isEnabled());
        driver::screenshot(&editor, shotDir + QStringLiteral("/table_style_sort.png"));
        editor.OkButt->click();
    }, true);
    // Both levels are stored as 0, the id of the empty entry, and not left out of the style.
    EXPECT_EQ(key(answer, "ts_group_id0"), "0");
    EXPECT_EQ(key(answer, "ts_group_id1"), "0");
    // Group rows get the header's font and two light backgrounds by default.
    EXPECT_EQ(key(answer, "ts_gr_backcol0"), "15132390");
    EXPECT_EQ(key(answer, "ts_gr_backcol1"), "14483455");
}

TEST_F(TableStyleEditor, TheSortButtonDescribesTheSortAndACancelKeepsIt)
{
    QString sorted = style;
    // The text is the form id followed by the sort fields: 2z is the price in descending order, 1
    // the title ascending, and 99 a field that the form lacks.
    ParSet(sorted, QStringLiteral("ts_sort"), QStringLiteral("%1;2z;1;99").arg(formId));
    QString caption;
    // The caption can be captured by reference, since open does not return before the lambda has
    // run.
    open(sorted, [&caption](tsForm& editor) {
        caption = editor.SortButt->Caption();
        editor.CancelButt->click();
    }, true);
    EXPECT_EQ(caption, "Price desc, Title") << "a field the form does not have is left out";

    // Cancelling the sort dialog on a style without a sort leaves it without one.
    const QString answer = open(style, [&caption](tsForm& editor) {
        showPage(editor, QStringLiteral("ts_sort"));
        caption = editor.SortButt->Caption();
        // Closes the sort dialog with Escape. The editor is then confirmed with OK, so an empty
        // ts_sort shows that the cancelled dialog wrote nothing.
        driver::answerNextModal([](QWidget* w) { driver::press(w, Qt::Key_Escape); });
        driver::click(editor.SortButt);
        editor.OkButt->click();
    }, true);
    EXPECT_EQ(caption, txGetText(1312, 0));
    EXPECT_EQ(key(answer, "ts_sort"), "");
}

TEST_F(TableStyleEditor, TheStyleBufferServesStylesOfTheSameRecordType)
{
    // Copy in one style, then Cancel: the buffer outlives the dialog.
    open(style, [](tsForm& editor) {
        // Nothing has been copied yet, so Paste is off; copying must enable it at once, without
        // opening the editor again.
        EXPECT_FALSE(editor.tsBuffButt(tsForm::pasteButton)->isEnabled());
        driver::click(editor.tsBuffButt(tsForm::copyButton));
        EXPECT_TRUE(editor.tsBuffButt(tsForm::pasteButton)->isEnabled());
        editor.CancelButt->click();
    });
    // The buffer takes the style's name and column settings, not just the list of columns.
    EXPECT_EQ(ParGet(styleBufferOf(0), QStringLiteral("ts_name")), "Parts");
    EXPECT_EQ(ParGet(styleBufferOf(0), QStringLiteral("ts_col_width2")), "1200");
    bool pasteEnabled = false;
    // Used for three openings. It records the button's state and cancels, so that looking does not
    // alter a buffer.
    const auto lookAtPaste = [&pasteEnabled](tsForm& editor) {
        pasteEnabled = editor.tsBuffButt(tsForm::pasteButton)->isEnabled();
        editor.CancelButt->click();
    };
    // Another style of the same form may paste what the first one copied.
    open(styleOf(formId, QStringLiteral("Other")), lookAtPaste);
    EXPECT_TRUE(pasteEnabled);
    // A style of no record type has a buffer of its own.
    open(styleOf(987654, QStringLiteral("Foreign")), lookAtPaste);
    EXPECT_FALSE(pasteEnabled);
    // Writing the forms empties every buffer.
    ASSERT_TRUE(neSaveAllFR());
    // The first style is opened again, for which Paste was available before the forms were
    // written.
    open(style, lookAtPaste);
    EXPECT_FALSE(pasteEnabled);
}

TEST_F(TableStyleEditor, RenameAndDelete)
{
    const QString renamed = open(style, [](tsForm& editor) {
        // An empty answer is taken as an empty name and not as a cancelled question: the title
        // keeps its dash with nothing after it, and ts_name is stored empty.
        testing::answerInputBox(QString());
        driver::click(editor.tsBuffButt(tsForm::renameButton));
        EXPECT_EQ(editor.windowTitle(), txGetText(850, 0) + QStringLiteral(" - "));
        editor.OkButt->click();
    });
    EXPECT_EQ(key(renamed, "ts_name"), "");

    // Lets message boxes appear, so that the question asked before deleting can be answered as a
    // real dialog.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    const auto answerMessage = [](QMessageBox::StandardButton button) {
        driver::answerNextModal([button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), txGetText(2945, 0));
            box->button(button)->click();
        });
    };
    // The last flag allows deleting. After No the editor must still be open, and OK returns the
    // style as usual.
    const QString kept = open(style, [&answerMessage](tsForm& editor) {
        answerMessage(QMessageBox::No);
        driver::click(editor.tsBuffButt(tsForm::deleteButton));
        EXPECT_TRUE(editor.isVisible());
        editor.OkButt->click();
    }, false, false, true);
    EXPECT_NE(kept, "delete");
    // The lambda presses no closing button: answering Yes closes the editor by itself. If it did
    // not, the call would keep waiting.
    const QString deleted = open(style, [&answerMessage](tsForm& editor) {
        answerMessage(QMessageBox::Yes);
        driver::click(editor.tsBuffButt(tsForm::deleteButton));
    }, false, false, true);
    // The answer is the word "delete" in place of a style, so a caller must check for it before
    // reading the string as one.
    EXPECT_EQ(deleted, "delete");
    // Deleting counts as a confirmed action, so the cancel flag alone does not tell it apart from
    // OK.
    EXPECT_FALSE(gTableStyleDialogCancelled);
    open(style, [](tsForm& editor) {
        EXPECT_FALSE(editor.tsBuffButt(tsForm::deleteButton)->isEnabled());
        editor.CancelButt->click();
    });
}

TEST_F(TableStyleEditor, TheColumnListTicksOnceByClickSpaceOrEnterAndKeepsLockedColumns)
{
    QString locked = style;
    // The lock is set for the price, whose row then shows state 2 instead of 1.
    ParSet(locked, QStringLiteral("ts_col_lock2"), QStringLiteral("1"));
    const QString answer = open(locked, [](tsForm& editor) {
        grid::Grid& list = *editor.ts_Cols;
        // The style's columns in their order, then the form's other fields, then the system columns.
        EXPECT_EQ(listTexts(list).mid(0, 4), (QStringList{"Title", "Price", "Photo", "Shelf"}));
        EXPECT_GT(list.rowCount(), 4);
        EXPECT_EQ(listCheck(list, "Title"), 1);
        EXPECT_EQ(listCheck(list, "Price"), 2);
        EXPECT_EQ(listCheck(list, "Shelf"), 0);

        // A click in the check column ticks; a click on the text only selects.
        clickListRow(editor, QStringLiteral("Shelf"), checkListTextColumn);
        // Checks that choosing a row in order to edit its column does not add or remove it.
        EXPECT_EQ(listCheck(list, "Shelf"), 0);
        clickListRow(editor, QStringLiteral("Shelf"), checkListStateColumn);
        EXPECT_EQ(listCheck(list, "Shelf"), 1);
        EXPECT_GT(previewColumn(editor, shelfField), 0);
        // The count goes from 3 to 4. Places start at 0, so the new column is stored at place 3,
        // behind the columns that were there.
        EXPECT_EQ(ParGet(editor.tsParSS, QStringLiteral("ts_col_n")), "4");
        EXPECT_EQ(ParGet(editor.tsParSS, QStringLiteral("ts_col_id3")), QString::number(shelfField));
        // Space and Enter each toggle once.
        driver::press(&list, Qt::Key_Space);
        EXPECT_EQ(listCheck(list, "Shelf"), 0);
        EXPECT_EQ(previewColumn(editor, shelfField), 0);
        EXPECT_EQ(ParGet(editor.tsParSS, QStringLiteral("ts_col_n")), "3");
        driver::press(&list, Qt::Key_Return);
        EXPECT_EQ(listCheck(list, "Shelf"), 1);
        EXPECT_TRUE(editor.isVisible()) << "Enter ticks, it does not end the dialog";

        // The locked column stays, whatever its box shows.
        clickListRow(editor, QStringLiteral("Price"), checkListTextColumn);
        // A locked column cannot be moved either, so the button is off as soon as its row is
        // current.
        EXPECT_FALSE(editor.tsMoveButt(0)->isEnabled());
        driver::press(&list, Qt::Key_Space);
        // The box may change its look, so the test checks the preview: the column must still be
        // there after the key.
        EXPECT_GT(previewColumn(editor, priceField), 0);
        // A second press brings the box back to 2, so a locked row does not end up as an ordinary
        // ticked one.
        driver::press(&list, Qt::Key_Space);
        EXPECT_EQ(listCheck(list, "Price"), 2);
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(key(answer, "ts_col_n"), "4");
    EXPECT_EQ(key(answer, "ts_col_id1"), QString::number(priceField));
    EXPECT_EQ(key(answer, "ts_col_id3"), QString::number(shelfField));
}

TEST_F(TableStyleEditor, ColumnsMoveByButtonAndDragAndOkReturnsOrderAndWidths)
{
    const QString answer = open(style, [](tsForm& editor) {
        grid::Grid& list = *editor.ts_Cols;
        grid::Grid& preview = *editor.TS_Grid;
        clickListRow(editor, QStringLiteral("Photo"));
        EXPECT_EQ(editor.CurColumnId, photoField);
        // Button 0 moves the column one place to the left, so Photo changes places with Price.
        driver::click(editor.tsMoveButt(0));
        EXPECT_EQ(listTexts(list).mid(0, 3), (QStringList{"Title", "Photo", "Price"}));
        // The selection must follow the moved column to its new row, so that a further click moves
        // the same one.
        EXPECT_EQ(list.currentRow(), listRow(list, QStringLiteral("Photo")));
        EXPECT_EQ(ParGet(editor.tsParSS, QStringLiteral("ts_col_id1")), QString::number(photoField));
        // Move Right on the last column changes nothing.
        clickListRow(editor, QStringLiteral("Price"));
        // Price is now the last of the style's columns. The rows below it are fields not shown,
        // and it must not slip in among them.
        driver::click(editor.tsMoveButt(1));
        EXPECT_EQ(listTexts(list).mid(0, 3), (QStringList{"Title", "Photo", "Price"}));

        // Dragging Title's heading onto Price's moves it there; the list follows with Title current.
        const int title = previewColumn(editor, titleField);
        const int price = previewColumn(editor, priceField);
        // The heading lies above the first sample row.
        const int sample = preview.rowAtPosition(preview.headerRowCount());
        const QRect from = preview.cellArea(sample, title);
        const QRect to = preview.cellArea(sample, price);
        ASSERT_FALSE(from.isNull());
        ASSERT_FALSE(to.isNull());
        // The first sample row begins where the heading ends, so half of its top edge, taken in
        // pixels, is the middle of the heading.
        const int headingY = from.top() / grid::twipsPerPixel / 2;
        driver::drag(preview.viewport(), QPoint(from.center().x() / grid::twipsPerPixel, headingY),
            QPoint(to.center().x() / grid::twipsPerPixel, headingY));
        // The order was Title, Photo, Price. Title takes the place of Price and the other two move
        // up by one.
        EXPECT_EQ(listTexts(list).mid(0, 3), (QStringList{"Photo", "Price", "Title"}));
        EXPECT_EQ(list.currentRow(), listRow(list, QStringLiteral("Title")));
        EXPECT_EQ(ParGet(editor.tsParSS, QStringLiteral("ts_col_id2")), QString::number(titleField));
        // The fixed leading columns stay in front.
        for (int column = 1; column <= preview.columnCount(); ++column) {
            // Dragging headings must not put a column in front of the fixed ones, so their display
            // positions are compared with that of the column just moved.
            if (isRecordGridFixedKey(preview.columnKey(column))) {
                EXPECT_LT(preview.columnDisplayPosition(column),
                    preview.columnDisplayPosition(previewColumn(editor, titleField)));
            }
        }

        // Two rows selected: the heading counts them, the single-column controls hide, and the
        // alignment goes to both.
        clickListRow(editor, QStringLiteral("Photo"));
        // With Ctrl held the click adds the row to the selection; a plain click would leave Price
        // alone selected.
        clickListRow(editor, QStringLiteral("Price"), checkListTextColumn, Qt::ControlModifier);
        EXPECT_EQ(editor.SelColumnCount, 2);
        EXPECT_FALSE(editor.ts_ColText->isVisible());
        EXPECT_FALSE(editor.tsMoveButt(0)->isVisible());
        driver::choose(editor.AlignCombo, 2);
        // The width is changed on the preview itself and not through a control, so the 2400 in the
        // answer shows that OK reads the widths from the grid.
        preview.setColumnWidth(previewColumn(editor, priceField), 2400);
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(key(answer, "ts_col_id0"), QString::number(photoField));
    EXPECT_EQ(key(answer, "ts_col_id1"), QString::number(priceField));
    EXPECT_EQ(key(answer, "ts_col_id2"), QString::number(titleField));
    EXPECT_EQ(key(answer, "ts_col_width2"), "2400");
    EXPECT_EQ(key(answer, "ts_col_align2"), "2");
    EXPECT_EQ(key(answer, "ts_col_align3"), "2");
    // Title was not selected, so the shared alignment must not reach it.
    EXPECT_NE(key(answer, "ts_col_align1"), "2");

    // Cancel after a move leaves the caller's string as it was.
    const QString cancelled = open(style, [](tsForm& editor) {
        clickListRow(editor, QStringLiteral("Price"));
        driver::click(editor.tsMoveButt(1));
        driver::click(editor.CancelButt);
    });
    EXPECT_EQ(cancelled, style);
}

TEST_F(TableStyleEditor, PasteThenOkReturnsThePastedLayoutAndRules)
{
    // The source differs from the target in column order, in the price's width and in its rules,
    // so each can be recognised after the paste.
    QString source = style;
    ParSet(source, QStringLiteral("ts_col_id0"), QString::number(priceField));
    ParSet(source, QStringLiteral("ts_col_id1"), QString::number(titleField));
    ParSet(source, QStringLiteral("ts_col_width2"), QStringLiteral("2400"));
    ParSet(source, QStringLiteral("cr_2_n"), QStringLiteral("2"));
    // The editor is cancelled after copying, so the layout can reach the target only through the
    // buffer.
    open(source, [](tsForm& editor) {
        driver::click(editor.tsBuffButt(tsForm::copyButton));
        driver::click(editor.CancelButt);
    });
    QString target = styleOf(formId, QStringLiteral("Target"));
    // Its own id must outlast the paste; otherwise the target would take on the identity of the
    // style copied from.
    ParSet(target, QStringLiteral("ts_id"), QStringLiteral("2002"));
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    QString ruleCaption;
    const QString answer = open(target, [&ruleCaption](tsForm& editor) {
        EXPECT_EQ(editor.TS_Butt(3)->Caption(), "<=>");
        // Pasting over a style asks first. The answer is queued before the click, and messages
        // were switched on above so that the question appears.
        driver::answerNextModal([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Yes)->click();
        });
        driver::click(editor.tsBuffButt(tsForm::pasteButton));
        EXPECT_EQ(listTexts(*editor.ts_Cols).mid(0, 2), (QStringList{"Price", "Title"}));
        // The pasted order starts with the price, and that first column becomes the current one.
        // The rule button therefore counts the two rules of field 2.
        EXPECT_EQ(editor.CurColumnId, priceField);
        ruleCaption = editor.TS_Butt(3)->Caption();
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(ruleCaption, "<=> 2");
    EXPECT_EQ(key(answer, "ts_id"), "2002");
    EXPECT_EQ(key(answer, "ts_col_id0"), QString::number(priceField));
    EXPECT_EQ(key(answer, "ts_col_id1"), QString::number(titleField));
    EXPECT_EQ(key(answer, "ts_col_width2"), "2400");
    EXPECT_EQ(key(answer, "cr_2_n"), "2");
}

TEST_F(TableStyleEditor, AGroupFieldBecomesTheFirstSortKey)
{
    QString sorted = style;
    // The style is already sorted by title, so the test can tell a group field placed in front
    // from one that replaces the sort.
    ParSet(sorted, QStringLiteral("ts_sort"), QStringLiteral("%1;%2").arg(formId).arg(titleField));
    const QString answer = open(sorted, [](tsForm& editor) {
        showPage(editor, QStringLiteral("ts_sort"));
        EXPECT_EQ(editor.SortButt->Caption(), "Title");
        ui::ComboBox& first = *editor.ts_GrCombo(0);
        // Looks for the entry by its field id, since its place in the list depends on what else is
        // offered.
        for (int i = 0; i < first.ListCount(); ++i)
            if (first.ItemData(i) == priceField)
                driver::choose(&first, i);
        EXPECT_EQ(editor.SortButt->Caption(), "Price, Title");
        driver::click(editor.OkButt);
    }, true);
    const SortSpec sort = neParseSortSpec(key(answer, "ts_sort"));
    // Must hold before the ids are read, as the checks below look at the first two keys.
    ASSERT_EQ(sort.KeyCount, 2);
    EXPECT_EQ(sort.FieldIds[0], priceField);
    EXPECT_EQ(sort.FieldIds[1], titleField);
}

TEST_F(TableStyleEditor, SummariesButtonsOpenTheWizardPageForTheirLevel)
{
    // Queues the answer for a wizard opened from the editor. The typed title differs for Finish
    // and Cancel, so a cancelled text that was saved after all would be noticed.
    const auto playWizard = [](int16_t level, bool finish) {
        driver::answerNextModal([level, finish](QWidget* w) {
            auto* wizard = qobject_cast<WizardForm*>(w);
            ASSERT_NE(wizard, nullptr);
            // The wizard must open for the level whose button was pressed; both use the same page,
            // so the level is what tells them apart.
            EXPECT_EQ(wizard->tsGroupI, level);
            driver::type(wizard->GroupTitleText(0), finish ? QStringLiteral("Sum: ") : QStringLiteral("Lost: "));
            driver::click(finish ? wizard->FinButt : wizard->CancelButt);
        });
    };
    const QString answer = open(style, [&playWizard](tsForm& editor) {
        showPage(editor, QStringLiteral("ts_sort"));
        // The second level is finished first and the first level cancelled after it, which also
        // checks that the cancel does not undo the summary already taken over.
        playWizard(1, true);
        driver::click(editor.ts_grSumButt(1));
        playWizard(0, false);
        driver::click(editor.ts_grSumButt(0));
        driver::click(editor.OkButt);
    }, true);
    // The number after ts_grcalc is the group level: 1 holds the finished title, and 0 stays empty
    // after the cancel.
    EXPECT_EQ(key(answer, "ts_grcalc1t0"), "Sum: ");
    EXPECT_EQ(key(answer, "ts_grcalc0t0"), "");
    // The wizard works on the style too, so its id is checked to be the one the editor was opened
    // with.
    EXPECT_EQ(key(answer, "ts_id"), "2001");
}

TEST_F(TableStyleEditor, ScreenshotsOfEveryPage)
{
    QString shown = style;
    // Written in hex the colour reads blue, green, red: 0x804000 has blue 0x80, green 0x40 and no
    // red. The header colour below follows the same order.
    ParSet(shown, QStringLiteral("ts_sel_colb"), QString::number(0x804000));
    ParSet(shown, QStringLiteral("ts_header_colb"), QString::number(0xC0E0F0));
    // The sort and group part is switched on so that the sort page is there for the last picture.
    open(shown, [](tsForm& editor) {
        const std::pair<const char*, const char*> pages[] = {{"ts_cols", "columns"}, {"ts_rows", "rows"},
            {"ts_header", "header"}, {"ts_back", "background"}, {"ts_sort", "sort"}};
        for (const auto& [tab, name] : pages) {
            showPage(editor, QString::fromUtf8(tab));
            driver::screenshot(&editor, shotDir + QStringLiteral("/table_style_%1.png").arg(QString::fromUtf8(name)));
        }
        editor.CancelButt->click();
    }, true);
}

TEST(TableStyleEditing, RowHeightForAColumnFont)
{
    const struct {
        double height;
        int index;
    } cases[] = {{465, 2}, {301, 1}, {600, 3}, {5000, 8}, {100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(rowHeightIndexFor(c.height, 15, tsForm::rowHeightEntries), c.index);
    }
}

TEST(TableStyleEditing, ColumnRulesCopyToTheSelectedColumns)
{
    QString s;
    ParSet(s, QStringLiteral("cr_5_n"), QStringLiteral("2"));
    for (int i = 0; i < 2; ++i) {
        ParSet(s, QStringLiteral("cr_5_rule%1").arg(i), QStringLiteral("rule %1").arg(i));
        ParSet(s, QStringLiteral("cr_5_cola%1").arg(i), QString::number(100 + i));
        ParSet(s, QStringLiteral("cr_5_colb%1").arg(i), QString::number(200 + i));
    }
    // Column 7 starts with a count of its own, which the copy must replace with 2 rather than add
    // to; column 9 starts with none.
    ParSet(s, QStringLiteral("cr_7_n"), QStringLiteral("3"));
    // The list of targets includes the source column 5, as a selection in the editor would, so the
    // copy has to cope with copying a column to itself.
    copyColumnRules(s, 5, {5, 7, 9});
    for (const char* id : {"7", "9"}) {
        SCOPED_TRACE(id);
        const QString prefix = QStringLiteral("cr_") + QLatin1String(id) + QLatin1Char('_');
        EXPECT_EQ(ParGet(s, prefix + "n"), "2");
        // The second rule and a colour from each end are looked at, so a copy that stopped after
        // the first rule or mixed up the two colours would fail.
        EXPECT_EQ(ParGet(s, prefix + "rule1"), "rule 1");
        EXPECT_EQ(ParGet(s, prefix + "cola0"), "100");
        EXPECT_EQ(ParGet(s, prefix + "colb1"), "201");
    }
}

} // namespace
} // namespace korva
