// The exchange window: the states of its column section, pairing columns with fields, presets
// saved and applied (damaged ones included), a missing file, and its look in both modes.
#include "ImFormFixture.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormLookups.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"

#include <QFile>

namespace korva {
namespace {

using namespace imform_testing;
namespace driver = ui::testing;

// Drives the exchange window through openWindow and reads the outcome from its controls, its
// ColumnMap and the messages it raised. A test opens a file for import or export, pairs columns
// with fields through pair or through the field picker, and may then save a preset, apply one or
// open the window again. Later openings in a test work on the same window object, so a reference
// taken once stays valid and the remembered file, pairs and check boxes can carry over. Answers to
// dialogs are queued before the click that raises them.
class ExchangeWindow : public ImFormFixture {
protected:
    void SetUp() override
    {
        ImFormFixture::SetUp();
        // The row counts matter: "items" has one row and is ready for import, while "empty" has
        // none and may only be exported into. Three columns let a test leave one unpaired between
        // or after the others.
        runSql(outside,
            { QStringLiteral("CREATE TABLE items (name TEXT, qty REAL, note TEXT)"),
                QStringLiteral("INSERT INTO items VALUES ('Bolt', 12, 'steel')"),
                QStringLiteral("CREATE TABLE empty (name TEXT)") });
    }

    // Double-clicks the column's row and chooses the field in the picker.
    static void pairByDoubleClick(ImForm& window, int column, int32_t fieldId)
    {
        // The answer is registered before the double-click because the picker is modal: the signal
        // below returns only once the picker has closed. Rows count from 1, and a field's row is
        // known by its key, so field 12 would be looked for as "ffff12".
        driver::answerNextModal([fieldId](QWidget* shown) {
            auto* picker = qobject_cast<SelectFieldForm*>(shown);
            ASSERT_NE(picker, nullptr);
            for (int row = 1; picker->lv2->rowExists(row); ++row)
                if (picker->lv2->rowKey(row) == QStringLiteral("ffff%1").arg(fieldId))
                    picker->lv2->setCurrentRow(row);
            driver::click(picker->OkButt);
        });
        // DblClick carries no row, so the window has to learn from the selection which column is
        // meant. The selection is therefore set first.
        window.ImList->setSelectedItem(window.ImList->topLevelItem(column));
        Q_EMIT window.ImList->events()->DblClick();
    }

    // A preset put straight into the head, as a stored head holds it.
    static int32_t storePreset(const QString& preset)
    {
        // The preset goes into the slot at the old count, and the count then grows by one. Nothing
        // here parses or corrects the text, which is how damaged values get in. The id comes from
        // the text itself: a preset with "id" 7 returns 7, the number openWindow then takes.
        gDbHead.ImExPresets[size_t(gDbHead.ImExPresetCount++)] = preset;
        return ParGetNum(preset, QStringLiteral("id"));
    }
};

TEST_F(ExchangeWindow, TheColumnSectionShowsWhatIsMissing)
{
    // An empty table name keeps whatever table the window chose by itself. An empty error stands
    // for the ready state, so one field drives the checks of label, button and list.
    const struct {
        const char* what;
        bool import;
        QString file;
        QString table;
        QString error; // "" the ready state
    } cases[] = {
        { "no file ever chosen", true, QString(), QString(), txGetText(341, 5) },
        { "a file that is gone", true, tempPath(QStringLiteral("gone.db")), QString(), txGetText(341, 4) },
        { "importing a table without rows", true, outside, QStringLiteral("empty"), txGetText(341, 1) },
        { "exporting into a table without rows", false, outside, QStringLiteral("empty"), QString() },
        { "a table ready for import", true, outside, QStringLiteral("items"), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the window. Closing the database and clearing the tag, which holds the
        // full path of the file, keeps one case's file from being opened again in the next.
        gImForm().CloseExtDB();
        gImForm().DBText->setTag(QString());
        ImForm& window = openWindow(c.import, c.file);
        if (!c.table.isEmpty())
            window.TablesCombo->setListIndex(window.TablesCombo->findText(c.table));
        // A missing file or an empty table is told in the window's own label; no message box may
        // interrupt the opening.
        EXPECT_TRUE(takeMessages().isEmpty());
        // Visibility is asked relative to the frame, so the answer does not depend on the window
        // being on the screen.
        EXPECT_EQ(window.ErrLab->isVisibleTo(window.GenFrame), !c.error.isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(window.ErrLab->Caption(), c.error);
        }
        // The button and the list follow the error together: with an error the label takes the
        // list's place and the exchange cannot start, without one the list shows and the button is
        // enabled.
        EXPECT_EQ(window.ImExButt->isEnabled(), c.error.isEmpty());
        EXPECT_EQ(window.ImList->isVisibleTo(window.GenFrame), c.error.isEmpty());
    }
}

TEST_F(ExchangeWindow, ATableOfMoreColumnsThanTheMapHoldsCannotBeUsed)
{
    // Both sides of the limit are tried: exactly columnMapSize columns must still be listed, and
    // one more must be refused.
    for (const int columns : { columnMapSize, columnMapSize + 1 }) {
        SCOPED_TRACE(columns);
        const QString csv = tempPath(QStringLiteral("wide%1.csv").arg(columns));
        QStringList header;
        for (int i = 0; i < columns; ++i)
            header << QStringLiteral("c%1").arg(i);
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The second row is made of commas alone: for 3 columns it is ",,", which is three empty
        // fields. Without this row the table would have no rows, and the import would report that
        // state instead of the column limit.
        file.write((header.join(QLatin1Char(',')) + QStringLiteral("\r\n") + QString(columns - 1, QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8());
        file.close();
        ImForm& window = openWindow(true, csv);
        if (columns == columnMapSize) {
            EXPECT_EQ(window.ImList->topLevelItemCount(), columnMapSize);
        } else {
            EXPECT_EQ(window.ErrLab->Caption(), glFillPlaceholder(txGetText(341, 0), window.TablesCombo->Text()));
        }
        // The next pass opens another file in the same window, so this one is closed first.
        window.CloseExtDB();
    }
}

// Rows with more fields than the header once opened without a word: the user hears
// which rows they are and where their extra fields went.
TEST_F(ExchangeWindow, RowsWiderThanTheHeaderAreNamedWhenTheFileOpens)
{
    const QString csv = writtenFile(
        QStringLiteral("ragged.csv"), "name,qty\r\nBolt,12,steel\r\nNut,3\r\nPin,1,brass,long\r\n");
    // Earlier messages are taken out here, so the comparison below sees just what the opening
    // said.
    takeMessages();
    ImForm& window = openWindow(true, csv);
    // The header counts as row 1. Bolt in row 2 has three fields and Pin in row 4 has four,
    // against two names; Nut in row 3 fits and is not listed. The widest row has four fields, so
    // the columns F3 and F4 are added.
    EXPECT_EQ(takeMessages(),
        QStringList { QStringLiteral("2 rows of \"ragged\" hold more fields than its first row names (rows 2, 4); their "
                                     "extra fields are in the columns from \"F3\" on.") });
    EXPECT_EQ(rowTexts(window),
        (QStringList { QStringLiteral("name  <->  none"), QStringLiteral("qty  <->  none"), QStringLiteral("F3  <->  none"),
            QStringLiteral("F4  <->  none") }));
    window.CloseExtDB();
}

// A quote left open took in the rows after it as one multi-line value, and the import said
// "Done.": the row is named when the file opens, and the user may go on.
TEST_F(ExchangeWindow, AQuotedFieldThatMayLackItsClosingQuoteIsNamedWhenTheFileOpens)
{
    const struct {
        const char* name;
        const char* text;
        QStringList messages;
    } cases[] = {
        { "a quote left open takes in two rows", "name,qty,note\r\nBolt,12,\"two\r\nlines\"\r\n\"Nut,3,x\r\nPin,1,y\r\nCap,4,\"z\"\r\n",
            { QStringLiteral("A quoted field of \"open\" may lack its closing quote (rows 3): it runs over several lines "
                             "and would take in the rows that follow it as its own text. Check these rows before "
                             "importing.") } },
        { "notes of two lines each are not suspected", "name,note\r\nBolt,\"a\r\nb\"\r\nNut,\"c\r\nd\"\r\n", {} },
        { "one line: commas in a quoted field are text", "name,qty,note\r\nBolt,1,\"a, b, c\"\r\n", {} },
    };
    // Rows are counted as records, not as lines. In the first case Bolt's note closes after one
    // line break, so Bolt is row 2 although it fills two lines. The quote before Nut closes only
    // at the one before z, taking in the Pin and Cap lines, and that record is row 3. A single
    // line break in a quoted note, as in the second case, raises no suspicion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = writtenFile(QStringLiteral("open.csv"), c.text);
        takeMessages();
        ImForm& window = openWindow(true, csv);
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_TRUE(window.TablesCombo->isEnabled()) << "the user may go on";
        window.CloseExtDB();
    }
}

TEST_F(ExchangeWindow, ListsTheTablesAndColumnsOfTheFile)
{
    ImForm& window = openWindow(true, outside);
    EXPECT_EQ(window.DBText->Text(), QStringLiteral("outside.db"));
    EXPECT_EQ(window.TablesCombo->ListCount(), 3); // the two tables and SQLite's own master table
    // No table was chosen by the test: the window itself settles on "items" out of the three
    // entries.
    EXPECT_EQ(window.TablesCombo->Text(), QStringLiteral("items"));
    EXPECT_EQ(rowTexts(window), (QStringList{ QStringLiteral("name  <->  none"), QStringLiteral("qty  <->  none"),
                                    QStringLiteral("note  <->  none") }));
    EXPECT_EQ(window.InfoLab->Caption(), txGetText(339, 0) + QLatin1Char(' ') + txGetText(339, 1) + QStringLiteral(" 1"));
}

TEST_F(ExchangeWindow, AFieldFeedsOneColumnAndChoicesClearThePairs)
{
    ImForm& window = openWindow(true, outside);
    // An empty field list chooses the record type and leaves the columns unpaired, so the pairs
    // below come from the picker alone.
    pair(window, itemsForm, {});
    pairByDoubleClick(window, 0, nameField);
    pairByDoubleClick(window, 1, qtyField);
    EXPECT_EQ(rowTexts(window), (QStringList{ QStringLiteral("name  <->  Name"), QStringLiteral("qty  <->  Qty"),
                                    QStringLiteral("note  <->  none") }));

    // Pairing the field with another column takes it from the first.
    pairByDoubleClick(window, 2, nameField);
    // A field may feed one column at most. With name, qty and note as columns 0 to 2, the map goes
    // from Name, Qty, none to none, Qty, Name; the pair of column 1 is not touched.
    EXPECT_EQ(rowTexts(window), (QStringList{ QStringLiteral("name  <->  none"), QStringLiteral("qty  <->  Qty"),
                                    QStringLiteral("note  <->  Name") }));

    // Choosing the same table again clears every pair, as does another record type.
    window.TablesCombo->setListIndex(window.TablesCombo->ListIndex());
    // The index was set to the value it already had, so the test emits Click itself, as a user's
    // choice of the same entry would.
    Q_EMIT window.TablesCombo->Click();
    // Zero in ColumnMap means that the column has no field.
    EXPECT_EQ(window.ColumnMap[1], 0);
    // The column is paired once more, so that the change of record type has something to clear.
    pairByDoubleClick(window, 1, qtyField);
    pair(window, otherForm, {});
    EXPECT_EQ(window.ColumnMap[1], 0);
    // With no pair left the check fails and gives its reason in a message, which is what stops an
    // exchange that would move nothing.
    EXPECT_FALSE(window.CheckColumnMap());
    EXPECT_EQ(takeMessages(), QStringList{ txGetText(337, 1) });
}

TEST_F(ExchangeWindow, APairWithAFieldTheTypeLostIsDropped)
{
    ImForm& window = openWindow(true, outside);
    // 999 stands for a field that the record type does not have. Its column falls back to 0 while
    // the valid pair beside it stays, so one lost field does not cost the whole map.
    pair(window, itemsForm, { nameField, 999 });
    EXPECT_EQ(window.ColumnMap[0], nameField);
    EXPECT_EQ(window.ColumnMap[1], 0);
}

TEST_F(ExchangeWindow, APresetSavedIsAppliedAgain)
{
    ImForm& window = openWindow(false, outside);
    EXPECT_EQ(window.Label1->Caption(), QStringLiteral("Database file:")) << "the file an export writes is no source";
    // Column 1 is left free between two pairs, and the fields are not in column order. A preset
    // that stored just the list of used fields would bring them back in the wrong columns.
    pair(window, itemsForm, { qtyField, 0, nameField });
    window.WhereButt->setTag(QStringLiteral("rg9 F %1").arg(folderId));
    window.ClearCheck->setValue(1);
    // Saving asks for a name through an input box, so the answer has to be waiting before the menu
    // item is clicked.
    testing::answerInputBox(QStringLiteral("Parts out"));
    Q_EMIT window.mnupSave->Click();
    ASSERT_EQ(gDbHead.ImExPresetCount, 1);
    const QString saved = gDbHead.ImExPresets[0];
    // The mode is kept as a word in the preset's text, here "False" for an export.
    EXPECT_EQ(ParGet(saved, QStringLiteral("isimport")), QStringLiteral("False"));
    EXPECT_EQ(ParGet(saved, QStringLiteral("name")), QStringLiteral("Parts out"));
    takeMessages();

    // A fresh start with the preset: its export record set comes back too.
    window.ClearCheck->setValue(0);
    // The file argument is empty: the path has to come from the preset, which is found by its id.
    openWindow(false, QString(), ParGetNum(saved, QStringLiteral("id")));
    EXPECT_EQ(window.DBText->Tag(), outside);
    EXPECT_EQ(window.FormsCombo->ItemData(window.FormsCombo->ListIndex()), itemsForm);
    EXPECT_EQ(window.ColumnMap[0], qtyField);
    EXPECT_EQ(window.ColumnMap[2], nameField);
    EXPECT_EQ(window.ClearCheck->Value(), 1);
    EXPECT_EQ(window.WhereButt->Tag(), QStringLiteral("rg9 F %1").arg(folderId));
}

TEST_F(ExchangeWindow, ADamagedPresetAppliesWhatItCan)
{
    // Each entry is damaged in its own way. The table does not exist, the root is negative,
    // "clear" is no number, and the pair count 99999 is far above what the file's columns need.
    // The first pair, field 4, is good and must survive; the second is text.
    const int32_t damaged = storePreset(testing::params({ { "isimport", "True" }, { "id", "7" },
        { "file", outside.toUtf8().constData() }, { "table", "vanished" }, { "form", "901" }, { "root", "-5" },
        { "clear", "junk" }, { "from_to_idn", "99999" }, { "from_to_id0", "4" }, { "from_to_id1", "abc" } }));
    ImForm& window = openWindow(true, QString(), damaged);
    const QStringList messages = takeMessages();
    // Only the missing table is worth a message. The other bad values fall back quietly: the table
    // to "items", column 1 to no field, the check box to 0 and the folder to the current one.
    EXPECT_EQ(messages, QStringList{ glFillPlaceholder(txGetText(355, 0), QStringLiteral("vanished")) });
    EXPECT_EQ(window.TablesCombo->Text(), QStringLiteral("items"));
    EXPECT_EQ(window.ColumnMap[0], qtyField);
    EXPECT_EQ(window.ColumnMap[1], 0);
    EXPECT_EQ(window.ClearCheck->Value(), 0);
    EXPECT_EQ(window.WhereButt->Tag(), QString::number(gDatabase.curFolder.Id));

    // A preset whose file is gone leaves the window in its error state.
    const int32_t lost = storePreset(testing::params({ { "isimport", "True" }, { "id", "8" },
        { "file", "/nonexistent/lost.db" }, { "table", "items" }, { "clear", "1" } }));
    // The preset asks for 1 here. That the box still reads 0 afterwards shows that the options are
    // not applied once the preset's file could not be opened.
    window.ClearCheck->setValue(0);
    openWindow(true, QString(), lost);
    EXPECT_EQ(window.ErrLab->Caption(), txGetText(341, 4));
    EXPECT_EQ(window.ClearCheck->Value(), 0);
}

TEST_F(ExchangeWindow, AFileChosenInTheDialogIsOpened)
{
    const QString other = tempPath(QStringLiteral("other.sqlite"));
    runSql(other, { QStringLiteral("CREATE TABLE stock (code TEXT)"), QStringLiteral("INSERT INTO stock VALUES ('a')") });
    ImForm& window = openWindow(true, outside);
    // Shown without blocking, so the test can go on and click the window's buttons.
    window.Show(false, nullptr);
    // The path is queued first because the click below opens the file dialog and waits for its
    // answer. An empty path, used further down, plays the cancelled dialog.
    testing::answerFileDialog(other);
    driver::click(window.DBButt);
    EXPECT_EQ(window.DBText->Tag(), other);
    EXPECT_EQ(window.TablesCombo->Text(), QStringLiteral("stock"));
    EXPECT_EQ(rowTexts(window), QStringList{ QStringLiteral("code  <->  none") });

    // Cancelling the dialog keeps the file.
    testing::answerFileDialog(QString());
    driver::click(window.DBButt);
    EXPECT_EQ(window.DBText->Tag(), other);
    window.Hide();
}

TEST_F(ExchangeWindow, TheFileOfTheLastUseOpensAgainUnlessTheCloseBoxDroppedIt)
{
    ImForm& window = openWindow(true, outside);
    window.Show(false, nullptr);
    // Leaving by the Cancel button keeps the file as the last one used; the close box, tried
    // below, forgets it. Both times the window is then opened with no file given, so what it shows
    // is what it remembered.
    driver::click(window.CancelButt);
    openWindow(true, QString());
    EXPECT_EQ(window.DBText->Text(), QStringLiteral("outside.db"));

    window.Show(false, nullptr);
    // close() takes the path of the close box, not that of the Cancel button.
    window.close();
    openWindow(true, QString());
    EXPECT_EQ(window.DBText->Text(), QString());
    EXPECT_EQ(window.ErrLab->Caption(), txGetText(341, 5));
}

// Import and export each reopen their own last file: an export opened after an import does not
// propose, as the file to write into, the file the import read.
TEST_F(ExchangeWindow, EachModeOpensTheFileOfItsOwnLastUse)
{
    const QString target = tempPath(QStringLiteral("target.sqlite"));
    runSql(target, { QStringLiteral("CREATE TABLE stock (code TEXT)") });
    ImForm& window = openWindow(true, outside);
    window.Show(false, nullptr);
    driver::click(window.CancelButt);

    // The export has no last file of its own yet, so it must report that none was chosen although
    // the import has just used one.
    openWindow(false, QString());
    EXPECT_EQ(window.DBText->Text(), QString());
    EXPECT_EQ(window.ErrLab->Caption(), txGetText(341, 5));
    window.Show(false, nullptr);
    testing::answerFileDialog(target);
    driver::click(window.DBButt);
    // This leaves the target as the export's last file. The two openings that follow alternate the
    // modes to show that neither has overwritten the other's.
    driver::click(window.CancelButt);

    openWindow(true, QString());
    EXPECT_EQ(window.DBText->Text(), QStringLiteral("outside.db"));
    window.Show(false, nullptr);
    driver::click(window.CancelButt);
    openWindow(false, QString());
    EXPECT_EQ(window.DBText->Text(), QStringLiteral("target.sqlite"));
}

// A file given to the window is the only one it opens: the last use's file (here one whose
// opening says so) is not read first.
TEST_F(ExchangeWindow, AFileGivenIsOpenedInsteadOfTheLastOne)
{
    // Bolt's row has two fields under a header of one, so each opening of this file gives a
    // message. That makes a hidden reopening audible.
    ImForm& window = openWindow(true, writtenFile(QStringLiteral("ragged.csv"), "name\nBolt,12\n"));
    window.Show(false, nullptr);
    driver::click(window.CancelButt);
    // Taking the message also empties the list, so the silence checked at the end belongs to the
    // second opening alone.
    EXPECT_EQ(takeMessages().size(), 1);

    openWindow(true, outside);
    EXPECT_EQ(window.DBText->Text(), QStringLiteral("outside.db"));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ExchangeWindow, LooksInBothModes)
{
    const QString shots = QStringLiteral(KORVA_SCREENSHOT_DIR "/imform");
    for (const bool import : { true, false }) {
        ImForm& window = openWindow(import, outside);
        pair(window, itemsForm, { nameField, qtyField });
        window.Show(false, nullptr);
        // Pending events are handled first, so that the layout and painting are finished before
        // the picture is taken.
        driver::runEvents();
        EXPECT_EQ(window.Caption(), import ? txGetText(340, 0) : txGetText(346, 2));
        // The script option belongs to the export and stays hidden for an import.
        EXPECT_EQ(window.ScriptCheck->isVisibleTo(window.AdvFrame), !import);
        driver::screenshot(&window, shots + (import ? QStringLiteral("/import.png") : QStringLiteral("/export.png")));
        window.MainTab->setSelectedIndex(2);
        driver::screenshot(&window, shots + (import ? QStringLiteral("/import-options.png") : QStringLiteral("/export-options.png")));
        // The first tab page used is put back, since the next pass opens the same window and its
        // first picture must show that page, not the options.
        window.MainTab->setSelectedIndex(1);
        window.Hide();
    }
}

} // namespace
} // namespace korva
