// Typing values into the cells of a record grid: one record pending at a time, saved when the
// user edits another record's row, checked like a form, converted to the stored forms.
#include "CellGridFixture.h"

#include "forms/RecordSaveCheck.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldText.h"
#include "store/OpenRecordPool.h"
#include "store/RecordValues.h"
#include "tableview/TableViewState.h"

#include "mainwindow/MainForm.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/PictureBox.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLocale>

using namespace korva;
using namespace korva::ui::testing;

namespace {

// The form has, besides the name, three text fields told apart by their ttype: the tests below
// expect 5 to take numbers, 3 dates and 1 passwords. Edits run through the handlers that makeGrid
// connects and collect in gTableViewState.gridEditRecord until a commit.
class CellEdit : public korva::testing::CellGridFixture {
protected:
    void SetUp() override
    {
        CellGridFixture::SetUp();
        price = addField(ElText, "Price", {{QStringLiteral("ttype"), QStringLiteral("5")}});
        bought = addField(ElText, "Bought", {{QStringLiteral("ttype"), QStringLiteral("3")}});
        code = addField(ElText, "Code", {{QStringLiteral("ttype"), QStringLiteral("1")}});
    }

    int32_t price = 0;
    int32_t bought = 0;
    int32_t code = 0;
};

TEST_F(CellEdit, EditsOfOneRowStayPendingUntilAnotherRowIsEditedAndAreThenStored)
{
    const int32_t first = addRecordWith({{name, QStringLiteral("Bolt")}, {price, QStringLiteral("2")}});
    const int32_t second = addRecordWith({{name, QStringLiteral("Nut")}});
    makeGrid({name, price});

    enter(first, name, QStringLiteral("Hex bolt"));
    enter(first, price, QStringLiteral("3.5"));
    // Both went into the one buffer; nothing has been committed yet.
    EXPECT_EQ(gTableViewState.gridEditRecord.Id, first);
    EXPECT_EQ(gTableViewState.editGrid.data(), grid.get());
    EXPECT_EQ(pooledRecord(gTableViewState.gridEditRecord).Changed, -1);
    EXPECT_TRUE(gTableViewState.cellValueChanged);
    EXPECT_EQ(grid->cellText(row(first), column(price)), QStringLiteral("3.5"));

    // Editing the other row commits the first record.
    enter(second, name, QStringLiteral("Wing nut"));
    EXPECT_EQ(gTableViewState.gridEditRecord.Id, second);
    // Moving on to the second row saved the first record, but no further row is edited here, so
    // the second needs a commit of its own.
    ASSERT_TRUE(tsCommitGridEdit());
    EXPECT_LE(gTableViewState.gridEditRecord.Id, 0);

    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(qeGetData(stored(first), name), QStringLiteral("Hex bolt"));
    EXPECT_EQ(qeGetData(stored(first), price), QStringLiteral("3.5"));
    EXPECT_EQ(qeGetData(stored(second), name), QStringLiteral("Wing nut"));
}

// Calls the conversion directly, without a grid. It answers with a stored text, with an empty text
// that clears the field, or with std::nullopt, which refuses what was typed. Unreadable dates and
// times give the empty text, unreadable numbers std::nullopt.
TEST_F(CellEdit, TypedTextsTakeTheStoredFormOfTheirField)
{
    const int32_t flag = addField(ElFlag, "In stock");
    const int32_t time = addField(ElText, "At", {{QStringLiteral("ttype"), QStringLiteral("4")}});
    // "12.50" stays as typed, while " 12,5 " loses its spaces and gets a decimal point, and
    // "1.5e3" is written out as 1500. A flag is stored as "1" or empty, and letter case counts:
    // "No" clears it, "no" sets it. Plain text keeps even its outer spaces.
    const struct {
        int32_t field;
        const char* typed;
        const char* stored;
    } cases[] = {
        {bought, "2024-03-05", "2024-03-05"},
        {bought, "5 March 2024", "2024-03-05"},
        {bought, "2024-03-05 10:30", ""}, // a date with a time of day
        {bought, "soon", ""},
        {time, "7:05", "07:05:00"},
        {time, "7:05:09 PM", "19:05:09"},
        {time, "later", ""},
        {flag, "", ""},
        {flag, "0", ""},
        {flag, "No", ""},
        {flag, "False", ""},
        {flag, "Нет", ""},
        {flag, "no", "1"}, // only the exact words clear the flag
        {flag, "false", "1"},
        {flag, "Yes", "1"},
        {flag, "-1", "1"},
        {price, "12.50", "12.50"},
        {price, " 12,5 ", "12.5"},
        {price, "-.5", "-.5"},
        {price, "1.5e3", "1500"},
        {price, "", ""},
        {name, " as typed ", " as typed "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The result is an optional, so a refused text fails the comparison even in the rows that
        // expect an empty string.
        EXPECT_EQ(cellEditStoredValue(field(c.field), QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored));
    }
    // A number field holds a number or nothing.
    for (const char* typed : {"xyz", "zwölf", "1.5e3x", ".", "-", "1.2.3", "12a3"}) {
        SCOPED_TRACE(typed);
        // The whole text has to be a number: "1.5e3x" and "1.2.3" start like one and are still
        // refused, and "." and "-" lack a digit, which "-.5" above has.
        EXPECT_EQ(cellEditStoredValue(field(price), QString::fromUtf8(typed)), std::nullopt);
    }
}

TEST_F(CellEdit, ANumberCellRefusesLettersAndKeepsItsValue)
{
    const int32_t id = addRecordWith({{name, QStringLiteral("Bolt")}, {price, QStringLiteral("2")}});
    makeGrid({name, price});
    enter(id, price, QStringLiteral("xyz"));
    // The pending record keeps its 2, and the cell goes back to that value's display text, so the
    // typed letters do not stay visible.
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, price), QStringLiteral("2"));
    EXPECT_EQ(grid->cellText(row(id), column(price)),
        qeFieldText(gTableViewState.gridEditRecord, price, false, false, QString()));
    enter(id, price, QStringLiteral("7,25"));
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, price), QStringLiteral("7.25"));
}

// A typed date that names no day empties the field and a number cell keeps its value; the
// status bar says which, once.
TEST_F(CellEdit, WhatATypedTextCouldNotBecomeIsSaidOnTheStatusBar)
{
    MainForm* main = MainForm::loaded();
    ASSERT_NE(main, nullptr);
    const int32_t id = addRecordWith({{name, QStringLiteral("Bolt")}, {price, QStringLiteral("2")},
        {bought, QStringLiteral("2024-03-05")}});
    makeGrid({name, price, bought});
    // The text has the form of a date, but February 2025 ends on the 28th, so it converts to the
    // empty text and replaces the stored 2024-03-05.
    enter(id, bought, QStringLiteral("2025-02-30"));
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, bought), QString());
    EXPECT_EQ(main->MainStatus->Tag(), QStringLiteral("\"2025-02-30\" is no date: the field is left empty."));
    enter(id, price, QStringLiteral("abc"));
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, price), QStringLiteral("2"));
    EXPECT_EQ(main->MainStatus->Tag(), QStringLiteral("\"abc\" is no number: the cell keeps its value."));
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    ui::testing::screenshot(main->MainStatus, QStringLiteral(KORVA_SCREENSHOT_DIR "/status-note.png"));
    // Cleared by hand, so that the empty Tag expected below shows that the next edit wrote no note
    // of its own.
    main->MainStatus->setTag(QString());
    enter(id, bought, QString());
    EXPECT_EQ(main->MainStatus->Tag(), QString()) << "an emptied date is what the user asked for";
}

TEST_F(CellEdit, FlagsShowAsCheckBoxesThatTickAndNumbersAlignRight)
{
    // A check-box field showed "1" or nothing, numbers stood at the left.
    const int32_t flag = addField(ElFlag, "In stock");
    const int32_t id = addRecordWith({{name, QStringLiteral("Bolt")}, {price, QStringLiteral("2")}});
    makeGrid({name, price, flag});
    EXPECT_EQ(grid->columnCellKind(column(flag)), grid::CellKind::CheckBox);
    EXPECT_EQ(grid->columnCellKind(column(price)), grid::CellKind::Text);
    EXPECT_EQ(grid->columnStyle(column(price)).alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grid->columnStyle(column(name)).alignment, Qt::AlignLeft | Qt::AlignVCenter);

    // F2 on a check-box cell toggles it at once instead of opening a text editor. The first press
    // puts "1" into the pending record, the second the empty text of a cleared flag.
    openEditor(id, flag);
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, flag), QStringLiteral("1"));
    openEditor(id, flag);
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, flag), QString());
    screenshot(form, shots() + QStringLiteral("/check-box-and-number-cells.png"));
}

TEST_F(CellEdit, AnUnchangedDateOrPasswordShowsItsDisplayFormAgain)
{
    // A date of another century must come back from the editor as the same date.
    const int32_t id = addRecordWith(
        {{name, QStringLiteral("Old stock")}, {bought, QStringLiteral("1920-01-05")}, {code, QStringLiteral("s3cret")}});
    makeGrid({name, bought, code});
    // Reset here, so that finding the flag false after Enter means the unchanged date was not
    // counted as an edit.
    gTableViewState.cellValueChanged = false;

    openEditor(id, bought);
    ASSERT_TRUE(grid->editMode());
    EXPECT_NE(editor()->text(), QStringLiteral("1920-01-05")); // the user's date form
    // Enter on the untouched text must not convert it again: a display form with a two-digit year,
    // such as 1/5/20, cannot tell 1920 from 2020, and the stored date could move by a century.
    press(editor(), Qt::Key_Return);
    EXPECT_FALSE(gTableViewState.cellValueChanged);
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, bought), QStringLiteral("1920-01-05"));
    EXPECT_EQ(grid->cellText(row(id), column(bought)),
        qeFieldText(gTableViewState.gridEditRecord, bought, false, false, QString()));

    // The password editor echoes masks; the clear text never reaches the grid's cells.
    grid->setCellValue(row(id), column(code), QStringLiteral("******"));
    openEditor(id, code);
    ASSERT_TRUE(grid->editMode());
    EXPECT_EQ(editor()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor()->text(), QStringLiteral("s3cret"));
    screenshot(form, shots() + QStringLiteral("/password-cell-editor.png"));
    press(editor(), Qt::Key_Escape);
    EXPECT_EQ(grid->cellText(row(id), column(code)), QStringLiteral("******"));
    enter(id, code, QStringLiteral("n3w"));
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, code), QStringLiteral("n3w"));
    // The mask has one asterisk for each character, so the three of n3w replace the six that stood
    // for s3cret.
    EXPECT_EQ(grid->cellText(row(id), column(code)), QStringLiteral("***"));
    // Once the edit is confirmed, neither the editor nor the grid may still hold the typed
    // password.
    EXPECT_TRUE(editor()->text().isEmpty());
    EXPECT_FALSE(grid->takeSecretEditText().has_value());
}

TEST_F(CellEdit, AFailedCheckKeepsTheRecordPendingAndReopensTheFailingCell)
{
    // sys_mandatory at 2 makes the check demand a value. The first record has no size and the
    // second has one, so the failure can come from the first alone.
    const int32_t size = addField(ElText, "Size", {{QStringLiteral("sys_mandatory"), QStringLiteral("2")}});
    const int32_t first = addRecordWith({{name, QStringLiteral("Bolt")}});
    const int32_t second = addRecordWith({{name, QStringLiteral("Nut")}, {size, QStringLiteral("M4")}});
    makeGrid({name, price, size});
    enter(first, name, QStringLiteral("Hex bolt"));

    // The message shows as a window of its own, which the user closes.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    QString message;
    // The answer is set up before the edit that causes the message, because the message box holds
    // up the call to openEditor until it is closed.
    answerNextModal([&message](QWidget* box) {
        message = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        clickButton(box, QStringLiteral("OK"));
    });
    // F2 in the other row makes the before-edit handler commit the first record. Its check fails,
    // so the new edit is cancelled and the selection goes back.
    openEditor(second, name);
    // The other row's edit was refused: the user is back in the first record's empty size.
    EXPECT_EQ(gTableViewState.gridEditRecord.Id, first);
    EXPECT_TRUE(message.contains(QStringLiteral("Size"))) << message.toStdString();
    EXPECT_TRUE(takeProblems().isEmpty());
    EXPECT_EQ(grid->currentRow(), row(first));
    EXPECT_EQ(grid->currentColumn(), column(size));
    EXPECT_TRUE(grid->editMode());
    EXPECT_EQ(gTableViewState.pendingRowSelect, first);

    type(editor(), QStringLiteral("M6"));
    press(editor(), Qt::Key_Return);
    ASSERT_TRUE(tsCommitGridEdit());
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(qeGetData(stored(first), name), QStringLiteral("Hex bolt"));
    EXPECT_EQ(qeGetData(stored(first), size), QStringLiteral("M6"));
}

// The required size is empty as in the test above, but without a column the user could not fill it
// in from this grid, so the check must let the commit through.
TEST_F(CellEdit, AFieldThatIsNoColumnOfTheGridDoesNotBlockTheSave)
{
    addField(ElText, "Size", {{QStringLiteral("sys_mandatory"), QStringLiteral("2")}});
    const int32_t id = addRecordWith({{name, QStringLiteral("Bolt")}});
    makeGrid({name});
    enter(id, name, QStringLiteral("Hex bolt"));
    EXPECT_TRUE(tsCommitGridEdit());
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(qeGetData(stored(id), name), QStringLiteral("Hex bolt"));
}

TEST_F(CellEdit, ARecordPendingInAGridThatClosedIsStillSaved)
{
    addField(ElText, "Size", {{QStringLiteral("sys_mandatory"), QStringLiteral("2")}});
    const int32_t id = addRecordWith({{name, QStringLiteral("Bolt")}});
    makeGrid({name});
    enter(id, name, QStringLiteral("Hex bolt"));
    // The pending record is held in gTableViewState and outlives the grid. The commit then has no
    // grid whose cell it could reopen, and the empty required size must not stop it.
    grid.reset(); // a record window's relation grid closes with its window
    EXPECT_TRUE(tsCommitGridEdit());
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(qeGetData(stored(id), name), QStringLiteral("Hex bolt"));
}

TEST_F(CellEdit, AnEditInTheMainRecordListShowsItsRecordAndIsSavedWhenTheWindowLeavesIt)
{
    const int32_t first = addRecordWith({{name, QStringLiteral("Bolt")}});
    const int32_t second = addRecordWith({{name, QStringLiteral("Nut")}});
    // Under this object name the grid counts as the main record list, and editing a row makes its
    // record gDatabase.curRecord as well.
    makeGrid({name}, "MainGrid");
    enter(first, name, QStringLiteral("Hex bolt"));
    EXPECT_EQ(gDatabase.curRecord.Id, first);
    // The main window holds the record too: the commit leaves the save to it.
    ASSERT_TRUE(tsCommitGridEdit());
    EXPECT_EQ(qeGetData(gDatabase.curRecord, name), QStringLiteral("Hex bolt"));
    // Editing the second row moves the main window on to that record, and leaving the first one is
    // what saves it.
    enter(second, name, QStringLiteral("Wing nut"));
    EXPECT_EQ(gDatabase.curRecord.Id, second);
    ASSERT_TRUE(tsCommitGridEdit());
    ASSERT_TRUE(reopen(path));
    // The file is checked for the first record alone, since the second is still the main window's
    // current one and its save is left to the window.
    EXPECT_EQ(qeGetData(stored(first), name), QStringLiteral("Hex bolt"));
}

TEST_F(CellEdit, CellsThatMayNotBeEditedRefuseTheEditor)
{
    const int32_t locked = addField(ElText, "Locked", {{QStringLiteral("edit_i"), QStringLiteral("1")}});
    const int32_t picture = addField(ElImage, "Picture");
    const int32_t id = addRecordWith({{name, QStringLiteral("Bolt")}, {locked, QStringLiteral("fixed")}});
    makeGrid({name, locked, picture});
    takeMessages();

    // F2 is refused quietly, a typed character with the element's name.
    openEditor(id, locked);
    EXPECT_FALSE(grid->editMode());
    EXPECT_TRUE(takeMessages().isEmpty());
    press(grid.get(), Qt::Key_X);
    EXPECT_FALSE(grid->editMode());
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Locked")));

    // A column whose cells act instead of taking text.
    grid->setColumnEditor(column(picture), grid::EditorSpec{grid::EditorKind::ActionMark});
    bool cancel = false;
    tsGridBeforeCellEdit(*grid, row(id), column(picture), 0, cancel);
    EXPECT_TRUE(cancel);

    // A pseudo column (the record's title) is never stored.
    const int title = grid->addColumn(QStringLiteral("-2"), QStringLiteral("Title"));
    grid->setCellValue(row(id), title, QStringLiteral("changed"));
    cancel = false;
    tsGridBeforeCellEdit(*grid, row(id), title, 0, cancel);
    EXPECT_FALSE(cancel);
    // The edit may start, but its end must store nothing: field columns are keyed by their field
    // id, and -2 is no field's id, so the new text stays out of the pending record.
    tsGridAfterCellEdit(form, *grid, row(id), title);
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, -2), QString());
    EXPECT_EQ(qeGetData(gTableViewState.gridEditRecord, locked), QStringLiteral("fixed"));
}

} // namespace
