// The text-formula editor: the modal editor and its launcher, the insertion service other
// windows bind their boxes to, Set Format, Math Formula and HTML action links.
#include "TextFormulaFixture.h"

#include "base/InputBox.h"
#include "dialogs/CodeForm.h"
#include "dialogs/TextFormulaEdit.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/DbHead.h"
#include "store/NetMode.h"
#include "store/Timers.h"
#include "textout/TextFormulaForm.h"
#include "textout/TextFormulaInserts.h"
#include "textout/TextFormulaVarMenu.h"

#include "base/Program.h"
#include "store/Database.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"

#include <QDir>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// Drives the text-formula editor and its helper menus as a user would, by queueing an answer for
// the next dialog, popup, list or message and then making the call that opens it. Some tests open
// the modal editor through suEditTextFormula and work in it with inEditor. Others bind the form
// from gTFForm to the box of a HostWindow and call its insertion methods directly. An answer has
// to be queued before the click or call that needs it, because that call does not return until its
// dialog is closed.
QString shotPath(const char* name)
{
    const QByteArray dir = qgetenv("KORVA_SCREENSHOT_DIR");
    // A non-empty environment variable wins over the folder fixed when the tests were built.
    const QString folder = dir.isEmpty() ? QStringLiteral(KORVA_SCREENSHOT_DIR) : QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// A window of another kind with a text box the editor inserts into.
struct HostWindow {
    ui::Form form;
    // The form is the parent of the box, so nothing here deletes it.
    ui::TextBox* box = new ui::TextBox(&form);
    explicit HostWindow(const QString& text)
    {
        box->setText(text);
        // The caret stands after the first character, so an insertion into "abc" must land between
        // a and b; one at the start or the end would show.
        box->setSelStart(1);
    }
};

class TextFormulaEditor : public testing::TextFormulaFixture {
protected:
    void SetUp() override
    {
        TextFormulaFixture::SetUp();
        // Messages show as the user sees them, and are answered here.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        // One name per line. The menu tests pick total and count from the submenu built from these
        // names.
        gDatabase.head.GlobalVarNames = QStringLiteral("total\r\ncount");
    }
    void TearDown() override
    {
        // Whatever the driver noted as a problem during the test fails that same test, even if its
        // own checks passed.
        EXPECT_EQ(driver::takeProblems(), QStringList());
        TextFormulaFixture::TearDown();
    }

    // Runs `work` in the next text-formula editor shown modally.
    static void inEditor(std::function<void(TFForm&)> work)
    {
        // This only registers the work, so it has to come before the call that opens the editor.
        // The function is captured by value because it runs after inEditor has returned.
        driver::answerNextModal([work](QWidget* w) {
            auto* editor = qobject_cast<TFForm*>(w);
            // The assertion leaves just this lambda: with a window of another type the work is
            // skipped, and the test body itself goes on.
            ASSERT_NE(editor, nullptr);
            work(*editor);
        });
    }
};

TEST_F(TextFormulaEditor, OkReturnsTheEditedTextAndCancelTheGivenOne)
{
    inEditor([](TFForm& editor) {
        EXPECT_EQ(editor.Caption(), txGetText(2290, 0));
        EXPECT_EQ(editor.CodeText->Text(), QStringLiteral("Dear [Customer]"));
        EXPECT_TRUE(editor.CommentLab->isVisibleTo(&editor));
        // With a comment given, the text box starts 120 units below the label. Without one, as in
        // the second part, it moves up to the label's own top.
        EXPECT_DOUBLE_EQ(editor.CodeText->Top(), editor.CommentLab->Top() + editor.CommentLab->Height() + 120);
        driver::screenshot(&editor, shotPath("text-formula-editor.png"));
        editor.CodeText->setText(QStringLiteral("Hello [Customer]"));
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(suEditTextFormula(QStringLiteral("Dear [Customer]"), orders, QStringLiteral("The greeting")),
        QStringLiteral("Hello [Customer]"));
    // The returned text alone cannot tell a confirmed but unchanged formula from a cancelled one,
    // so dialogCancelled is checked after each way of closing: empty after OK, "1" otherwise.
    EXPECT_EQ(gProgram.dialogCancelled, QString());

    inEditor([](TFForm& editor) {
        EXPECT_FALSE(editor.CommentLab->isVisibleTo(&editor));
        EXPECT_DOUBLE_EQ(editor.CodeText->Top(), editor.CommentLab->Top());
        editor.CodeText->setText(QStringLiteral("changed"));
        driver::click(editor.CancelButt);
    });
    // The box held "changed" when Cancel was clicked, yet the caller gets back the text it passed
    // in.
    EXPECT_EQ(suEditTextFormula(QStringLiteral("kept"), -1, QString()), QStringLiteral("kept"));
    EXPECT_EQ(gProgram.dialogCancelled, QStringLiteral("1"));

    inEditor([](TFForm& editor) { editor.close(); });
    EXPECT_EQ(suEditTextFormula(QStringLiteral("kept"), -1, QString()), QStringLiteral("kept"));
    EXPECT_EQ(gProgram.dialogCancelled, QStringLiteral("1")) << "the close box cancels";
}

TEST_F(TextFormulaEditor, MenusInsertFieldsAndVariablesAtTheCaret)
{
    inEditor([](TFForm& editor) {
        // From position 0 each insertion must leave the caret behind the inserted text. That gives
        // [Customer], [$total] and [$_date] in the order of the clicks, all before the original
        // "!".
        editor.CodeText->setSelStart(0);
        driver::answerNextPopup(QStringLiteral("Customer"));
        driver::pressVk(editor.CodeText, 45); // Insert opens the Field menu
        // A pick inside a submenu is written as a path: the submenu's caption, ">" and the item.
        driver::answerNextPopup(txGetText(2270, 2) + QStringLiteral(">total"));
        driver::click(editor.InsVarButt);
        driver::answerNextPopup(txGetText(2270, 3) + QStringLiteral(">date"));
        driver::click(editor.InsVarButt);
        EXPECT_FALSE(editor.mnuInsVarL->Enabled()) << "no local variables here";
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(suEditTextFormula(QStringLiteral("!"), orders, QString()), QStringLiteral("[Customer][$total][$_date]!"));
}

TEST_F(TextFormulaEditor, TheFieldButtonAsksForARecordTypeWhenThereIsNone)
{
    inEditor([](TFForm& editor) {
        // The editor is opened with record type -1, so the button first asks for a type, and the
        // field popup then lists the fields of the one chosen. The list answer ends in the type's
        // id, here 7.
        testing::answerList(QStringLiteral("ffff") + QString::number(orders));
        driver::answerNextPopup(QStringLiteral("Price"));
        driver::click(editor.InsFieldButt);
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(suEditTextFormula(QString(), -1, QString()), QStringLiteral("[Price]"));
}

TEST_F(TextFormulaEditor, BoundBoxesTakeBareNamesOrInsertAtTheCaret)
{
    TFForm& service = gTFForm();
    // Init clears the text and record type that earlier use of this form may have left.
    service.Init(QString(), -1, QString());
    HostWindow nameOnly(QStringLiteral("abc"));
    // With 1 the box takes a bare name: each insertion replaces the whole text and drops the
    // brackets, and for a formula the % too. So "abc" becomes total, then 2*3, then Price.
    service.SetTextOutObj(*nameOnly.box, 1);
    service.InsVar(QStringLiteral("total"));
    EXPECT_EQ(nameOnly.box->Text(), QStringLiteral("total"));
    service.InsText(QStringLiteral("[%2*3]"));
    EXPECT_EQ(nameOnly.box->Text(), QStringLiteral("2*3"));
    service.InsText(QStringLiteral("[Price]"));
    EXPECT_EQ(nameOnly.box->Text(), QStringLiteral("Price"));

    HostWindow atCaret(QStringLiteral("abc"));
    // With 0 the reference keeps its brackets and goes in at the caret, leaving the text around it
    // alone: abc with the caret at 1 becomes a[$total]bc.
    service.SetTextOutObj(*atCaret.box, 0);
    driver::answerNextPopup(txGetText(2270, 2) + QStringLiteral(">total"));
    service.PopupVars();
    EXPECT_EQ(atCaret.box->Text(), QStringLiteral("a[$total]bc"));
}

TEST_F(TextFormulaEditor, TheVariableMenuOfOtherWindowsAnswersTheReference)
{
    HostWindow host {QString()};
    driver::answerNextPopup(txGetText(2270, 2) + QStringLiteral(">count"));
    EXPECT_EQ(tfPopupVars(host.form, 0, 0), QStringLiteral("[$count]"));
    // An empty answer closes the menu without a pick, and the caller then gets an empty reference.
    driver::answerNextPopup(QString());
    EXPECT_EQ(tfPopupVars(host.form, 0, 0), QString());
    EXPECT_TRUE(gTFForm().mnuInsVarS->Visible()) << "the system submenu comes back after a result box hid it";
}

TEST_F(TextFormulaEditor, TheEnclosingPlaceholderIsTheInnermostPairAroundTheCaret)
{
    const struct {
        const char* text;
        // A caret is a gap between characters, while open and close are indexes of the brackets
        // themselves; -1 for both means no pair. The caret is inside when open < caret <= close.
        // In "[a[b]c]" caret 4 is still inside the inner pair 2 to 4, while caret 6 has left it
        // and belongs to the outer pair 0 to 6.
        qsizetype caret, open, close;
    } cases[] = {
        {"[Price^numb]", 3, 0, 11},
        {"[a]", 1, 0, 2},
        {"[a]", 3, -1, -1},                  // just after the pair
        {"[a]", 0, -1, -1},                  // just before it
        {"[a^x] mid [b]", 7, -1, -1},        // between two placeholders
        {"[a[b]c]", 4, 2, 4},
        {"[a[b]c]", 6, 0, 6},
        {"[a[b]c", 6, -1, -1},               // no closing bracket
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const EnclosingBrackets pair = tfEnclosingBrackets(QString::fromUtf8(c.text), c.caret);
        EXPECT_EQ(pair.open, c.open);
        EXPECT_EQ(pair.close, c.close);
    }
}

TEST_F(TextFormulaEditor, SetFormatEditsOnlyTheFormatOfThePlaceholderAtTheCaret)
{
    installOptionsDialogWindow();
    // Queues one answer for the options dialog: it checks which format the dialog was opened with,
    // types the new one and confirms. It has to be called again before each SetFormat that should
    // open the dialog.
    const auto answerFormat = [](const QString& expectedShown, const QString& chosen) {
        driver::answerNextModal([expectedShown, chosen](QWidget* w) {
            auto* options = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(options->FormatText->Text(), expectedShown);
            options->FormatText->setText(chosen);
            driver::click(options->OkButt);
        });
    };
    TFForm& service = gTFForm();
    service.Init(QString(), orders, QString());
    HostWindow host(QStringLiteral("x [Price^numb] y"));
    service.SetTextOutObj(*host.box, 0);
    // Position 5 lies within [Price^numb], which spans 2 to 13. Only the part after ^ is offered
    // and replaced; the name and the surrounding x and y stay.
    host.box->setSelStart(5);
    answerFormat(QStringLiteral("numb"), QStringLiteral("math 0.00"));
    service.SetFormat();
    EXPECT_EQ(host.box->Text(), QStringLiteral("x [Price^math 0.00] y"));

    host.box->setText(QStringLiteral("[Price] [b]"));
    host.box->setSelStart(3);
    // A placeholder without a format offers an empty one, and confirming adds the ^ as well. The
    // neighbouring [b] must stay as it is.
    answerFormat(QString(), QStringLiteral("text UCASE"));
    service.SetFormat();
    EXPECT_EQ(host.box->Text(), QStringLiteral("[Price^text UCASE] [b]"));

    // Between two placeholders nothing changes (the pair around the caret is not theirs).
    host.box->setText(QStringLiteral("[a^x] mid [b]"));
    // Position 7 falls in "mid". A search for the nearest [ to the left and ] to the right would
    // wrongly join the two placeholders here.
    host.box->setSelStart(7);
    QString message;
    testing::answerMessage(&message);
    service.SetFormat();
    EXPECT_EQ(message, txGetText(2303, 0));
    EXPECT_EQ(host.box->Text(), QStringLiteral("[a^x] mid [b]"));
}

TEST_F(TextFormulaEditor, MathFormulaInsertsOnlyWhatTheFormulaEditorConfirmed)
{
    TFForm& service = gTFForm();
    service.Init(QString(), orders, QString());
    HostWindow host(QStringLiteral("ab"));
    service.SetTextOutObj(*host.box, 0);
    driver::answerNextModal([](QWidget* w) {
        auto* editor = qobject_cast<CodeForm*>(w);
        ASSERT_NE(editor, nullptr);
        // The formula is entered bare; InsMath adds the brackets and the % when it inserts.
        editor->CodeText->setText(QStringLiteral("2*3"));
        driver::click(editor->RealOkButt);
    });
    service.InsMath();
    EXPECT_EQ(host.box->Text(), QStringLiteral("a[%2*3]b"));

    // A formula editor that refuses to open (a shared database) inserts nothing, not the
    // formula of its last use.
    gNetMode = 1;
    QString message;
    testing::answerMessage(&message);
    service.InsMath();
    // The mode is global, so it is set back at once; otherwise later tests would meet the refusal
    // too.
    gNetMode = 0;
    EXPECT_EQ(message, txGetText(1850, 2));
    EXPECT_EQ(host.box->Text(), QStringLiteral("a[%2*3]b"));
}

TEST_F(TextFormulaEditor, HtmlActionLinksCallOneOrTwoUserFunctions)
{
    gDatabase.userFuncs.assign(2, UserFunction());
    // The parameter string gives the number of parameters in parn and numbers their names and
    // descriptions from 0. The second function has none, which covers a call without arguments.
    gDatabase.userFuncs[0] = {11, QStringLiteral("ShowItem"), QString(),
        testing::params({{"parn", "2"}, {"parname0", "Item"}, {"pardesc0", "its id"}, {"parname1", "Mode"}})};
    gDatabase.userFuncs[1] = {12, QStringLiteral("EditItem"), QString(), QString()};
    // The count is kept apart from the vector and has to match its size.
    gDatabase.userFuncCount = 2;
    const QString link = txGetText(2305, 2) + QStringLiteral("</a>");

    inEditor([](TFForm& editor) {
        QString question;
        // The answers follow the order of the questions: the function, one input box per
        // parameter, then whether to add a second function. No ends the link after ShowItem, with
        // each argument in braces.
        testing::answerList(QStringLiteral("ffff11"));
        testing::answerInputBox(QStringLiteral("a"),
            [](InputForm& box) { EXPECT_EQ(box.Label1->Caption(), QStringLiteral("Item(its id):")); });
        testing::answerInputBox(QStringLiteral("b"));
        testing::answerMessage(&question, QMessageBox::No);
        driver::click(editor.InsHTMLAct);
        EXPECT_EQ(question, txGetText(2305, 1));
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(suEditTextFormula(QString(), -1, QString()), QStringLiteral("<!ShowItem {a},{b}!>") + link);

    inEditor([](TFForm& editor) {
        QString question;
        testing::answerList(QStringLiteral("ffff12"));
        // Yes brings up the function list again, and the second call is joined to the first by a
        // slash. Without parameters no input box appears and no argument list is written.
        testing::answerMessage(&question, QMessageBox::Yes);
        testing::answerList(QStringLiteral("ffff12"));
        driver::click(editor.InsHTMLAct);
        // A cancelled parameter inserts nothing.
        testing::answerList(QStringLiteral("ffff11"));
        // No value stands for a cancelled input box. The expected text below therefore holds just
        // the link from the first click.
        testing::answerInputBox(std::nullopt);
        driver::click(editor.InsHTMLAct);
        driver::click(editor.OkButt);
    });
    EXPECT_EQ(suEditTextFormula(QString(), -1, QString()), QStringLiteral("<!EditItem/EditItem!>") + link);
}

} // namespace
} // namespace korva
