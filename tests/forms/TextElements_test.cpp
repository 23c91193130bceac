// One-line text fields on a form: typing, masks, dates, times, numbers, the value editor, and
// committing a change when the field is left.
#include "TextFormFixture.h"

#include "base/InputBox.h"
#include "base/Program.h"
#include "dialogs/DateChooserWindow.h"
#include "dialogs/InputForm.h"
#include "forms/SecretClipboard.h"
#include "platform/ui/Color.h"
#include "store/Database.h"
#include "store/FieldText.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopedValueRollback>

using namespace korva;

namespace {

// Text colour of a box whose content does not fit its mask or is no date. The tests compare it
// with 0x336699, the element's own colour, which must come back once the content fits.
constexpr int32_t red = ui::rgb(255, 0, 0);

class TextElements : public korva::testing::TextFormFixture {};

// A change travels in two steps. Each keystroke writes to the current record, which value() reads,
// and sets the box's Tag to "1". Leaving the field then carries the change on to the result list,
// which listed() reads, and clears the Tag.
TEST_F(TextElements, TypingStoresAtOnceAndLeavingSpreadsTheChangeOnce)
{
    const int32_t name = formAt(formIndex).Elements[0].Id;
    showRecord({{name, QStringLiteral("Saw")}});
    EXPECT_EQ(listed(name), QStringLiteral("Saw"));

    focus(name);
    EXPECT_EQ(box(name)->Text(), QStringLiteral("Saw"));
    // All three characters of "Saw" are selected, so the typing below replaces them. Without the
    // selection the record would end up with both words run together.
    EXPECT_EQ(box(name)->SelLength(), 3) << "the value is selected for typing over";
    ui::testing::type(box(name), QStringLiteral("Hammer"));
    EXPECT_EQ(value(name), QStringLiteral("Hammer")) << "stored in the record at once";
    EXPECT_EQ(box(name)->Tag(), QStringLiteral("1"));
    EXPECT_EQ(listed(name), QStringLiteral("Saw")) << "not spread while typing";

    leave(name);
    EXPECT_EQ(listed(name), QStringLiteral("Hammer"));
    EXPECT_EQ(box(name)->Tag(), QString());

    // Leaving again without typing spreads nothing: a value changed behind the field's back
    // stays out of the list.
    int16_t position = -2;
    // Writes to the record directly, past the box, so the Tag stays empty although record and list
    // now differ.
    qePutData(gDatabase.curRecord, name, QStringLiteral("Drill"), position);
    focus(name);
    leave(name);
    // A spread on every leave, without regard to a pending change, would put "Drill" in the list
    // here.
    EXPECT_EQ(listed(name), QStringLiteral("Hammer"));
}

TEST_F(TextElements, AMaskCompletesLiteralsRefusesWrongCharactersAndColoursTheText)
{
    // The mask is framed by blanks, yet a complete value is "12-56" without them: the outer blanks
    // are no part of the text the user has to type or of what is stored.
    const int32_t code = addField(QStringLiteral("Code"), {{"tformat", " ##-## "}});
    showRecord({});
    ui::TextBox* text = box(code);
    focus(code);

    ui::testing::type(text, QStringLiteral("12"));
    // Two digits are typed and three characters appear, because the literal after the second digit
    // is filled in by the field itself.
    EXPECT_EQ(text->Text(), QStringLiteral("12-"));
    EXPECT_EQ(text->SelStart(), 3) << "after the dash";
    EXPECT_EQ(value(code), QString()) << "incomplete";
    EXPECT_EQ(text->ForeColor(), red);

    ui::testing::screenshot(form->MainPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/masked_field_incomplete.png"));

    ui::testing::type(text, QStringLiteral("a"));
    EXPECT_EQ(text->Text(), QStringLiteral("12-")) << "a letter under # goes again";

    // Backspace takes the dash, the mask puts it back, and the cursor stays at 2. The next
    // Backspace would therefore reach the digit 2; with the cursor back at 3 the user could never
    // delete past the dash.
    ui::testing::press(text, Qt::Key_Backspace);
    EXPECT_EQ(text->Text(), QStringLiteral("12-")) << "the dash comes back at once";
    EXPECT_EQ(text->SelStart(), 2) << "with the cursor before it";

    // The cursor still stands before the dash, so it has to be moved behind it for "56" to land in
    // the second group.
    text->setSelStart(3);
    ui::testing::type(text, QStringLiteral("56"));
    EXPECT_EQ(text->Text(), QStringLiteral("12-56"));
    EXPECT_EQ(value(code), QStringLiteral("12-56"));
    EXPECT_EQ(text->ForeColor(), 0x336699) << "the element's colour again";

    // Pasted text is not checked character by character: it is taken only when it fits.
    text->setText(QStringLiteral("9a-88"));
    EXPECT_EQ(text->Text(), QStringLiteral("9a-88"));
    // The record held "12-56" until now. Text that does not fit stores an empty value instead of
    // leaving the former one, so the record never disagrees silently with what the box shows.
    EXPECT_EQ(value(code), QString());
    text->setText(QStringLiteral("99-88"));
    EXPECT_EQ(value(code), QStringLiteral("99-88"));
}

TEST_F(TextElements, ANumberFieldHoldsANumberOrNothing)
{
    // Letters are refused whether typed or pasted, and a lone sign or point stores nothing
    //.
    const int32_t number = addField(QStringLiteral("Price"), {{"ttype", "5"}});
    showRecord({});
    ui::TextBox* text = box(number);
    focus(number);
    ui::testing::type(text, QStringLiteral("zwolf"));
    EXPECT_EQ(text->Text(), QString());
    EXPECT_EQ(value(number), QString());
    text->setText(QStringLiteral("zwölf"));
    EXPECT_EQ(text->Text(), QString());
    EXPECT_EQ(value(number), QString());
    ui::testing::type(text, QStringLiteral("-"));
    // The lone sign has to stay in the box although nothing is stored for it; if it were refused
    // like a letter, no negative number could be typed.
    EXPECT_EQ(text->Text(), QStringLiteral("-"));
    EXPECT_EQ(value(number), QString());
    ui::testing::type(text, QStringLiteral("7"));
    EXPECT_EQ(value(number), QStringLiteral("-7"));
    text->setText(QStringLiteral("1.5e3x"));
    // "1.5e3x" is refused as a whole: box and record both go back to the last accepted "-7", and
    // no digits are picked out of the pasted text.
    EXPECT_EQ(text->Text(), QStringLiteral("-7"));
    EXPECT_EQ(value(number), QStringLiteral("-7"));
    text->setText(QStringLiteral("."));
    // Unlike refused text, a lone point is accepted as a beginning, so it replaces the stored "-7"
    // with an empty value.
    EXPECT_EQ(value(number), QString());
    // A number with an exponent is written out, not filtered into other digits ("1.53").
    text->setText(QStringLiteral("1.5e3"));
    EXPECT_EQ(text->Text(), QStringLiteral("1500"));
    EXPECT_EQ(value(number), QStringLiteral("1500"));
    leave(number);
}

TEST_F(TextElements, DatesTimesAndNumbersAreStoredInTheirOwnFormsOrRefusedWithAMessage)
{
    const int32_t date = addField(QStringLiteral("Bought"), {{"ttype", "3"}});
    const int32_t time = addField(QStringLiteral("At"), {{"ttype", "4"}});
    const int32_t number = addField(QStringLiteral("Price"), {{"ttype", "5"}});
    showRecord({{date, QStringLiteral("2020-01-01")}});
    // The cases run in order on the same three fields, so each starts from what the one before it
    // left. "2024-03-05 10:00" is entered over a stored 2024-03-05, and its expected "" thus shows
    // that a refusal also clears the old value. Reordering the rows can weaken such checks.
    const struct {
        const char* name;
        int32_t field;
        const char* typed;
        const char* stored;
        bool refused;
    } cases[] = {
        {"an ISO date", date, "2024-03-05", "2024-03-05", false},
        {"a short date of the locale", date, "3/5/2024", "2024-03-05", false},
        {"a date with a time is no date", date, "2024-03-05 10:00", "", true},
        {"no date at all", date, "soon", "", true},
        {"a time without seconds", time, "7:5", "07:05:00", false},
        {"a time with AM/PM", time, "7:05:30 PM", "19:05:30", false},
        {"a number is no time", time, "7", "", true},
        {"a comma as the decimal point", number, "1,5", "1.5", false},
        {"leading zeros go", number, "007", "7", false},
        {"one zero before the point stays", number, "0.5", "0.5", false},
        {"a second point is dropped", number, "1.2.3", "1.23", false},
        {"blanks empty the field", number, "   ", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops whatever messages are still waiting, so that the count below belongs to this case
        // alone.
        takeMessages();
        enter(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(value(c.field), QString::fromUtf8(c.stored));
        const QStringList messages = takeMessages();
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1);
            // The message has to quote the typed text, since the box is emptied and the user could
            // not see otherwise what was refused.
            EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.typed))) << qPrintable(messages[0]);
            EXPECT_EQ(box(c.field)->Text(), QString()) << "the refused text is not kept";
        } else {
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'|'));
        }
    }
}

TEST_F(TextElements, ADateShowsInTheShortFormWhileFocusedAndRedWhileItIsNoDate)
{
    const int32_t date = addField(QStringLiteral("Bought"), {{"ttype", "3"}});
    showRecord({{date, QStringLiteral("2024-03-05")}});
    focus(date);
    // Only the display changes with the focus: the record holds the ISO form, and the box shows
    // month, day and year in the locale's order.
    EXPECT_EQ(box(date)->Text(), QStringLiteral("3/5/2024"));
    ui::testing::type(box(date), QStringLiteral("2024-13"));
    EXPECT_EQ(box(date)->ForeColor(), red);
    EXPECT_EQ(value(date), QString());
    box(date)->setText(QStringLiteral("2024-12-24"));
    EXPECT_EQ(box(date)->ForeColor(), 0x336699);
    EXPECT_EQ(value(date), QStringLiteral("2024-12-24"));
}

TEST_F(TextElements, TheDatePickerStoresTheChosenDateAndMarksTheField)
{
    const int32_t date = addField(QStringLiteral("Bought"), {{"ttype", "3"}});
    showRecord({{date, QStringLiteral("2024-03-05")}});
    // The answer has to be set up before the double click, because the modal dialog runs inside
    // that call and nothing after it is reached until the dialog closes.
    ui::testing::answerNextModal([](QWidget* dialog) {
        auto* calendar = qobject_cast<DateChooserWindow*>(dialog);
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5)) << "opens on the field's date";
        ui::testing::screenshot(dialog, QStringLiteral(KORVA_SCREENSHOT_DIR "/date_chooser.png"));
        calendar->setSelectedDate(QDate(2025, 1, 2));
        calendar->accept();
    });
    ui::testing::doubleClick(box(date));
    EXPECT_EQ(value(date), QStringLiteral("2025-01-02"));
    // The list holds the field's display text, which need not be the stored ISO form, so the
    // expected text is taken from the same function instead of being written out.
    EXPECT_EQ(listed(date), qeFieldText(gDatabase.curRecord, date, false, false, QString()))
        << "the picker's date is spread";
    // Guards the comparison above, which would also hold if both texts were empty.
    EXPECT_NE(listed(date), QString());
    EXPECT_EQ(box(date)->Text(), QStringLiteral("1/2/2025"));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(TextElements, ANumberFromAnExpressionKeepsTheExpressionUntilANumberIsTyped)
{
    const int32_t price = addField(QStringLiteral("Price"), {{"ttype", "5"}, {"mathexp", "1"}});
    const int32_t other = addField(QStringLiteral("Weight"), {{"ttype", "5"}, {"mathexp", "1"}});
    showRecord({});
    QString kept;
    // Expressions of all fields share one parameter string in the record, keyed by field id. This
    // entry for the other field is there to show that changes to the price's expression leave its
    // neighbours alone.
    ParSet(kept, QString::number(other), QStringLiteral("2*3"));
    int16_t position = -2;
    qePutData(gDatabase.curRecord, keptExpressionsField, kept, position);

    // Sets up the answer for the next input box only, so it is called before each double click.
    // The pointer is captured by value because the inner function runs after this one has
    // returned.
    const auto answer = [](const char* formula) {
        ui::testing::answerNextModal([formula](QWidget* window) {
            auto* input = dynamic_cast<InputForm*>(window);
            ASSERT_NE(input, nullptr);
            input->Text1->setText(QString::fromUtf8(formula));
            ui::testing::click(input->OkButt);
        });
    };
    answer("10+2.5");
    ui::testing::doubleClick(box(price));
    EXPECT_EQ(value(price), QStringLiteral("12.5"));
    EXPECT_EQ(ParGet(value(keptExpressionsField), QString::number(price)), QStringLiteral("10+2.5"));
    focus(price);
    // The expression is shown behind the number only in the box; the record's value is the plain
    // "12.5" checked above.
    EXPECT_EQ(box(price)->Text(), QStringLiteral("12.5 (10+2.5)"));
    leave(price);

    answer("7");
    ui::testing::doubleClick(box(price));
    EXPECT_EQ(value(price), QStringLiteral("7"));
    EXPECT_EQ(ParGet(value(keptExpressionsField), QString::number(price)), QString()) << "a plain number keeps none";

    // Reads the string again, as the editor has changed it since it was built, then adds an
    // expression for the price by hand. The typed "3" must remove that entry and keep "2*3".
    kept = value(keptExpressionsField);
    ParSet(kept, QString::number(price), QStringLiteral("1+1"));
    position = -2;
    qePutData(gDatabase.curRecord, keptExpressionsField, kept, position);
    enter(price, QStringLiteral("3"));
    EXPECT_EQ(value(price), QStringLiteral("3"));
    EXPECT_EQ(ParGet(value(keptExpressionsField), QString::number(price)), QString()) << "typing replaces the expression";
    EXPECT_EQ(ParGet(value(keptExpressionsField), QString::number(other)), QStringLiteral("2*3"));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(TextElements, APasswordIsCopiedOnlyByTheCopyCommandMarkedSecretAndClearedAgain)
{
    const int32_t secret = addField(QStringLiteral("PIN"), {{"ttype", "1"}});
    showRecord({});
    enter(secret, QStringLiteral("  "));
    EXPECT_EQ(value(secret), QStringLiteral("  ")) << "a password of blanks is kept as typed";
    enter(secret, QStringLiteral("s3cret"));

    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text makes an unwanted copy visible: after the double click the clipboard must still
    // hold it.
    clipboard->setText(QStringLiteral("before"));
    ui::testing::doubleClick(box(secret));
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << "a double click copies nothing";

    // The handler is called directly with character code 3, which is what Ctrl+C produces as a key
    // press.
    elsTextKeyPress(form, gDatabase.curRecord, controlOf(secret), 3); // Ctrl+C
    EXPECT_EQ(clipboard->text(), QStringLiteral("s3cret"));
    ASSERT_NE(clipboard->mimeData(), nullptr);
    // Clipboard managers that know this hint, such as KDE's, keep text marked "secret" out of
    // their history.
    EXPECT_EQ(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));

    copySecretText(QStringLiteral("s3cret"), 20);
    EXPECT_TRUE(ui::testing::waitFor([&] { return clipboard->text().isEmpty(); })) << "cleared after the delay";

    // Something copied meanwhile is left alone.
    copySecretText(QStringLiteral("s3cret"), 20);
    clipboard->setText(QStringLiteral("mine"));
    // The condition is never true, so this waits the full 100, well past the delay of 20. A
    // shorter wait could check the clipboard before the clearing was due and prove nothing.
    ui::testing::waitFor([] { return false; }, 100);
    EXPECT_EQ(clipboard->text(), QStringLiteral("mine"));
}

TEST_F(TextElements, EnterCommitsAtOnceAndTheForcedEditorAsksInTheInputBox)
{
    const int32_t name = formAt(formIndex).Elements[0].Id;
    showRecord({{name, QStringLiteral("Saw")}});
    focus(name);
    ui::testing::type(box(name), QStringLiteral("Plane"));
    ui::testing::press(box(name), Qt::Key_Return);
    EXPECT_EQ(listed(name), QStringLiteral("Plane")) << "spread while the field keeps the focus";
    EXPECT_EQ(box(name)->Tag(), QString());

    // The queued text answers the input box in place of the user, so no answer for a modal window
    // is set up here.
    gProgram.queuedInputCount = 1;
    gProgram.queuedInputText = QStringLiteral("Chisel");
    bool force = true;
    elsEditTextValue(form, gDatabase.curRecord, formIndex, controlOf(name), force);
    EXPECT_EQ(value(name), QStringLiteral("Chisel"));
    EXPECT_EQ(listed(name), QStringLiteral("Chisel"));
}

TEST_F(TextElements, ARecordTheUserMayOnlyReadLocksTheFieldAtTheFirstKeyAndKeepsItsValue)
{
    const int32_t name = formAt(formIndex).Elements[0].Id;
    showRecord({{name, QStringLiteral("Saw")}});
    gDatabase.groups.push_back(GroupDef{9, QStringLiteral("Readers"), 1, {}, {}});
    // The count is kept apart from the vector and has to be brought up to date by hand after the
    // push.
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    korva::testing::addUser(9, QStringLiteral("Reader"), 9);
    // The user just added is the last one, hence the index. The login changes after the record is
    // already on show, so the field is still open and the first key has to find out that it may
    // not be edited.
    korva::testing::loginAs(gUserCount - 1);
    focus(name);
    ui::testing::type(box(name), QStringLiteral("Hammer"));
    EXPECT_TRUE(box(name)->Locked());
    EXPECT_EQ(value(name), QStringLiteral("Saw"));
    leave(name);
    EXPECT_EQ(listed(name), QStringLiteral("Saw"));
    EXPECT_EQ(box(name)->Text(), QStringLiteral("Saw")) << "the stored value is shown again";
}

TEST_F(TextElements, TextWrittenByTheProgramStoresNothing)
{
    const int32_t name = formAt(formIndex).Elements[0].Id;
    showRecord({{name, QStringLiteral("Saw")}});
    {
        // The flag is raised only for this block and restored at its end, even if the block is
        // left early. With it set, the change of text is neither stored nor marked as pending, so
        // leaving the field later would have nothing to spread.
        QScopedValueRollback ignore(gIgnoreControlEvents, true);
        box(name)->setText(QStringLiteral("Shown"));
    }
    EXPECT_EQ(value(name), QStringLiteral("Saw"));
    EXPECT_EQ(box(name)->Tag(), QString());
}

} // namespace
