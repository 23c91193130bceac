// The commands that set a variable from a text, a formula or the user's answer in a dialog:
// the value set, the form check, and what a cancelled dialog leaves.
#include "VariableCommandsFixture.h"

#include "actions/ActionsState.h"
#include "base/CharCodes.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dialogs/DateChooserWindow.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaFields.h"
#include "formula/TextKeys.h"
#include "mainwindow/MainWindowCaptions.h"
#include "mainwindow/MainWindowState.h"
#include "platform/ui/Button.h"
#include "records/RecordForm.h"
#include "records/SelectFieldForm.h"
#include "store/CompiledFormula.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>

using namespace korva;
using namespace korva::testing;

namespace {

namespace driver = ui::testing;

// A formula as an action keeps it: the character codes of its stored formula value.
QString storedFormula(const QString& code)
{
    // A code of -1 means the check found no error; the compiled form it fills is then stored
    // together with the formula's text.
    CompiledFormula formula;
    EXPECT_EQ(mathCheckFormula(code, formula).ErrCode, -1) << code.toStdString();
    return suTextToCharCodes(neMakeFormulaValue(code, formula));
}

// A formula refers to a variable by a digest of its name, not by the name itself.
QString variableInFormula(const QString& name) { return QStringLiteral("V(") + mathTextDigest13(name) + QStringLiteral(")"); }

// Besides the shared fixture it just clears what a formula may leave behind.
class VariableValueCommands : public VariableCommandsFixture {
protected:
    // The calculation error is global, so it is cleared here to keep one test's formula from
    // affecting the next.
    void TearDown() override
    {
        mathClearCalcError();
        VariableCommandsFixture::TearDown();
    }
};

TEST_F(VariableValueCommands, TextsAndFormulasSetTheVariableAndReportAnotherForm)
{
    pvSetVar(vars, QStringLiteral("a"), QStringLiteral("Red"));
    pvSetVar(vars, QStringLiteral("n"), QStringLiteral("41"));
    const QString item = QString::number(itemForm);
    const QString supplier = QString::number(supplierForm);
    // The message expected when the action names another existing form than the record's. The
    // record is of the item form, so the supplier form is the one that triggers it.
    const QString otherForm = glFillPlaceholder(txGetText(1357, 1), QStringLiteral("Supplier"));
    // var_str and var_math take a form id before the value, var_strn and var_mathn do not. Form 0
    // and the unknown form 777 are not reported. A mismatch is reported but does not stop the
    // action: the variable is set all the same. Coded plain text such as "7", which is no stored
    // formula, gives that text as the value.
    const struct {
        QString code;
        QStringList params;
        QString value;
        QString error;
    } cases[] = {
        {QStringLiteral("var_strn"), {QStringLiteral("v"), QStringLiteral("[$a] paint")}, QStringLiteral("Red paint"), {}},
        {QStringLiteral("var_str"), {QStringLiteral("v"), item, QStringLiteral("[$a]")}, QStringLiteral("Red"), {}},
        {QStringLiteral("var_str"), {QStringLiteral("v"), QStringLiteral("0"), QStringLiteral("x")}, QStringLiteral("x"), {}},
        {QStringLiteral("var_str"), {QStringLiteral("v"), QStringLiteral("777"), QStringLiteral("y")}, QStringLiteral("y"), {}},
        {QStringLiteral("var_str"), {QStringLiteral("v"), supplier, QStringLiteral("z")}, QStringLiteral("z"), otherForm},
        {QStringLiteral("var_mathn"), {QStringLiteral("v"), storedFormula(QStringLiteral("2*3"))}, QStringLiteral("6"), {}},
        {QStringLiteral("var_mathn"), {QStringLiteral("v"), suTextToCharCodes(QStringLiteral("7"))}, QStringLiteral("7"), {}},
        {QStringLiteral("var_math"), {QStringLiteral("v"), item, storedFormula(variableInFormula(QStringLiteral("n")) + QStringLiteral("+1"))},
            QStringLiteral("42"), {}},
        {QStringLiteral("var_math"), {QStringLiteral("v"), supplier, storedFormula(QStringLiteral("10/4"))},
            formulaResultText(2.5, 0), otherForm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.code + QLatin1Char(' ') + c.params.join(QLatin1Char(','))));
        // Starting from another value shows that each case really writes the variable.
        pvSetVar(vars, QStringLiteral("v"), QStringLiteral("before"));
        // The result is "0" even for the cases that log the form error, so a script cannot tell
        // them by the answer.
        EXPECT_EQ(run(c.code, c.params), QStringLiteral("0"));
        EXPECT_EQ(var(QStringLiteral("v")), c.value);
        EXPECT_EQ(takeScriptErrors(), c.error.isEmpty() ? QStringList() : QStringList{c.error});
    }
}

TEST_F(VariableValueCommands, AGlobalNameSetsTheGlobalVariable)
{
    gDatabase.head.GlobalVarNames = QStringLiteral("shared");
    run(QStringLiteral("var_strn"), {QStringLiteral("shared"), QStringLiteral("everyone")});
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("shared")), QStringLiteral("everyone"));
    // The name is declared global, so nothing may be left in the script's own variables.
    EXPECT_EQ(vars.Count, 0);
}

// Answers the next calendar: keeps the date it opened on and the title it was given, then
// chooses the date (an invalid date cancels).
void answerCalendar(QDate* openedOn, QString* title, const QDate& choice)
{
    // The pointers are copied into the callback and written when the calendar opens, so the
    // variables they point to must live until the action has run.
    driver::answerNextModal([=](QWidget* window) {
        auto* chooser = qobject_cast<DateChooserWindow*>(window);
        // A fatal failure leaves just this callback, not the test that queued it.
        ASSERT_NE(chooser, nullptr) << "the calendar";
        *openedOn = chooser->selectedDate();
        *title = chooser->windowTitle();
        // Cancelling leaves the preset date in place, which the caller can still compare through
        // openedOn.
        if (!choice.isValid()) {
            driver::click(chooser->CancelButt);
            return;
        }
        chooser->setSelectedDate(choice);
        driver::click(chooser->OkButt);
    });
}

TEST_F(VariableValueCommands, TheDateChooserOpensOnTheProposedDateOrTodayAndCancelGivesEmpty)
{
    pvSetVar(vars, QStringLiteral("proposed"), QStringLiteral("2024-02-29"));
    const QDate today = QDate::currentDate();
    // Neither "soon" nor "12345" is taken as a date, so both open on today. The last case has no
    // valid choice and therefore cancels, which must empty the variable and not keep "before".
    const struct {
        QString proposed;
        QString title;
        QDate opensOn;
        QDate choice;
        QString value;
    } cases[] = {
        {QStringLiteral("[$proposed]"), QStringLiteral("Delivery day"), QDate(2024, 2, 29), QDate(2025, 3, 7),
            QStringLiteral("2025-03-07")},
        {QStringLiteral("soon"), {}, today, QDate(2031, 1, 9), QStringLiteral("2031-01-09")},
        {QStringLiteral("12345"), {}, today, QDate(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.proposed));
        pvSetVar(vars, QStringLiteral("d"), QStringLiteral("before"));
        QDate opened;
        QString shownTitle;
        answerCalendar(&opened, &shownTitle, c.choice);
        // The title is the fourth parameter; the third is left empty here.
        run(QStringLiteral("var_date"), {QStringLiteral("d"), c.proposed, {}, c.title});
        EXPECT_EQ(opened, c.opensOn);
        // Without a title of its own the window shows the standard one.
        EXPECT_EQ(shownTitle, c.title.isEmpty() ? txGetText(112, 2) : c.title);
        EXPECT_EQ(var(QStringLiteral("d")), c.value);
        // The action's title is used for one call. If it stayed in this shared text, the next
        // case, which gives no title, would show "Delivery day".
        EXPECT_TRUE(gMainWindowState.dateInputTexts[0].endsWith(txGetText(112, 2)))
            << "the standard title is back";
    }
}

TEST_F(VariableValueCommands, TheOpenFileDialogShowsTheFilterAndCancelGivesEmpty)
{
    const QString file = tempPath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeTestFile(file, "x"));
    // A filter that is empty or just spaces falls back to "*.*". The last case chooses nothing and
    // so cancels, which empties the variable.
    const struct {
        QString filter;
        QString expectedFilter;
        QString chosen;
        QString value;
    } cases[] = {
        {QStringLiteral("*.txt"), QStringLiteral("*.txt"), file, file},
        {QStringLiteral("  "), QStringLiteral("*.*"), file, file},
        {QString(), QStringLiteral("*.*"), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.filter));
        pvSetVar(vars, QStringLiteral("f"), QStringLiteral("before"));
        QStringList shownFilters;
        QString shownTitle;
        // The case is copied into the callback, while the shown filters and title are written back
        // by reference and compared after the action returns.
        driver::answerNextModal([&, c](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            shownFilters = dialog->nameFilters();
            shownTitle = dialog->windowTitle();
            if (c.chosen.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(c.chosen);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        run(QStringLiteral("var_openfile"), {QStringLiteral("f"), QStringLiteral("Pick the notes"), c.filter});
        EXPECT_EQ(shownTitle, QStringLiteral("Pick the notes"));
        // Has to hold before the first filter is read below, as an empty list has no element 0.
        ASSERT_FALSE(shownFilters.isEmpty());
        EXPECT_TRUE(shownFilters[0].contains(c.expectedFilter)) << shownFilters[0].toStdString();
        EXPECT_EQ(var(QStringLiteral("f")), c.value);
    }
}

TEST_F(VariableValueCommands, UserInputAsksALineAHiddenLineOrABlockOfText)
{
    pvSetVar(vars, QStringLiteral("who"), QStringLiteral("Ann"));
    // One line and hidden input through the input box.
    const struct {
        QString kind;
        std::optional<QString> typed;
        QString value;
        bool hidden;
    } boxCases[] = {
        {QStringLiteral("lin"), QStringLiteral("Bob"), QStringLiteral("Bob"), false},
        {QStringLiteral("pas"), QStringLiteral("s3cret"), QStringLiteral("s3cret"), true},
        {QString(), std::nullopt, QStringLiteral("Ann"), false}, // cancelled: the box answers the proposal
    };
    for (const auto& c : boxCases) {
        SCOPED_TRACE(qPrintable(c.kind));
        bool hidden = false;
        QString prompt;
        // The callback looks at the box before it is answered, so the proposal is still in the
        // text field when it is compared.
        answerInputBox(c.typed, [&](InputForm& box) {
            // A password character is what makes the typed text hidden.
            hidden = !box.Text1->PasswordChar().isEmpty();
            prompt = box.Label1->Caption();
            EXPECT_EQ(box.Text1->Text(), QStringLiteral("Ann"));
        });
        // Both prompt and proposal are expanded: "[$who]" becomes Ann in each.
        run(QStringLiteral("var_user"), {QStringLiteral("u"), QStringLiteral("Name of [$who]'s friend"), QStringLiteral("[$who]"), c.kind});
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(prompt, QStringLiteral("Name of Ann's friend"));
        EXPECT_EQ(var(QStringLiteral("u")), c.value);
    }

    // A block of text through the list-text editor; cancelled it keeps the proposal.
    for (bool confirm : {true, false}) {
        driver::answerNextModal([confirm](QWidget* w) {
            auto* editor = qobject_cast<SelectFieldForm*>(w);
            ASSERT_NE(editor, nullptr) << "the list-text editor";
            EXPECT_EQ(editor->Label1->Caption(), QStringLiteral("Lines"));
            EXPECT_EQ(editor->ListText->Text(), QStringLiteral("Ann"));
            editor->ListText->setText(QStringLiteral("one\r\ntwo"));
            driver::click(confirm ? editor->OkButt : editor->CancelButt);
        });
        run(QStringLiteral("var_user"), {QStringLiteral("u"), QStringLiteral("Lines"), QStringLiteral("[$who]"), QStringLiteral("txt")});
        EXPECT_EQ(var(QStringLiteral("u")), confirm ? QStringLiteral("one\r\ntwo") : QStringLiteral("Ann"));
    }
}

TEST_F(VariableValueCommands, AListChoiceGivesTheValueOfTheChosenLine)
{
    // In a line with "->" the part before it is the value and the part after it the caption; a
    // line without it serves as both. The list thus shows Apple and Pear, and choosing Apple gives
    // "a".
    pvSetVar(vars, QStringLiteral("fruit"), QStringLiteral("a->Apple\r\nPear"));
    const struct {
        QString key;
        QString value;
    } cases[] = {{QStringLiteral("ffff1"), QStringLiteral("a")}, {QStringLiteral("ffff2"), QStringLiteral("Pear")}, {QString(), QString()}};
    // The keys count the lines from 1: "ffff1" is Apple and "ffff2" Pear. An empty key cancels and
    // empties the variable.
    for (const auto& c : cases) {
        pvSetVar(vars, QStringLiteral("l"), QStringLiteral("before"));
        ShownList shown;
        answerList(c.key, &shown);
        run(QStringLiteral("var_list"), {QStringLiteral("l"), QStringLiteral("Fruit"), QStringLiteral("[$fruit]"), QStringLiteral("lst")});
        EXPECT_EQ(shown.captions, (QStringList{QStringLiteral("Apple"), QStringLiteral("Pear")}));
        EXPECT_EQ(shown.title, QStringLiteral("Fruit"));
        EXPECT_EQ(var(QStringLiteral("l")), c.value) << c.key.toStdString();
    }
}

TEST_F(VariableValueCommands, TheRecordInputWindowFillsThePrefixedVariablesAndIsNotBusyWhileShown)
{
    // A field's variable is the prefix followed by the element name of the field in that form.
    const QString field = QStringLiteral("in_") + frElementName(titleField, itemForm);
    pvSetVar(vars, field, QStringLiteral("Preset"));
    pvSetVar(vars, QStringLiteral("who"), QStringLiteral("Ann"));
    for (bool confirm : {true, false}) {
        // Starts as true, so the check fails if the window never opens, as well as if actions stay
        // marked busy while it is shown.
        bool busyWhileShown = true;
        QString caption;
        driver::answerNextModal([&](QWidget* w) {
            auto* window = qobject_cast<RecordForm*>(w);
            ASSERT_NE(window, nullptr) << "the record-input window";
            busyWhileShown = gActionsState.actionBusy;
            caption = window->Caption();
            driver::click(confirm ? window->OkButt : window->CancelButt);
        });
        EXPECT_EQ(run(QStringLiteral("var_form"), {QStringLiteral("in_"), QString::number(itemForm), QStringLiteral("Item for [$who]")}),
            QStringLiteral("0"));
        EXPECT_FALSE(busyWhileShown);
        EXPECT_EQ(caption, QStringLiteral("Item for Ann"));
        // The variable named by the bare prefix tells how the window was closed: "1" after OK,
        // empty after cancel.
        EXPECT_EQ(var(QStringLiteral("in_")), confirm ? QStringLiteral("1") : QString());
        // The preset value is untouched in the window, so it must come back unchanged after OK and
        // survive a cancel.
        EXPECT_EQ(var(field), QStringLiteral("Preset"));
    }
}

} // namespace
