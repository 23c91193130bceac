// The formula editor as a user reaches it from a formula field of a form: inserting a function
// from a menu with its argument chooser, the argument help at the caret, the check as the
// formula is typed, Ok into the field, and a formula that does not compile.
#include "forms/TextFormFixture.h"

#include "base/LanguageTexts.h"
#include "dialogs/CodeForm.h"
#include "dialogs/FormulaEditLaunch.h"
#include "formula/FormulaCallAnalysis.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextBox.h"
#include "store/TypedValues.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// Each test drives the real editor through the form. SetUp puts a formula field, Total, beside the
// form's first element, and editTotal opens the editor on it and runs the test's steps inside the
// dialog. TearDown then fails the test if the UI driver has gathered any problem.
class FormulaEditor : public testing::TextFormFixture {
protected:
    void SetUp() override
    {
        TextFormFixture::SetUp();
        name = formAt(formIndex).Elements[0].Id;
        total = addField(QStringLiteral("Total"), {{"ttype", "2"}});
    }
    void TearDown() override
    {
        // Taken before the base fixture is torn down, so that a problem noted while a dialog was
        // being driven is reported against the test that caused it.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        TextFormFixture::TearDown();
    }

    // Opens the editor on the formula field as a double click on it does, and works in it.
    void editTotal(std::function<void(CodeForm&)> work)
    {
        // The answer has to be in place before the double click below, because that click is what
        // opens the dialog.
        driver::answerNextModal([work](QWidget* window) {
            auto* editor = qobject_cast<CodeForm*>(window);
            // A fatal assertion here returns from the lambda only, so the code after editTotal
            // still runs.
            ASSERT_NE(editor, nullptr) << "the formula editor";
            work(*editor);
            // Steps that have already closed the editor with Ok or Cancel are left alone. For the
            // others Cancel ends the dialog, which drops whatever they put into the text.
            if (editor->isVisible())
                driver::click(editor->CancelButt);
        });
        driver::doubleClick(box(total));
    }

    static void putCaret(CodeForm& editor, int position)
    {
        // Pending events are run after the move, so the argument panel has caught up with the
        // caret before a test reads it.
        editor.CodeText->setSelStart(position);
        driver::runEvents();
    }

    static QStringList argItems(const CodeForm& editor)
    {
        QStringList items;
        for (int i = 0; i < editor.ArgList->ListCount(); ++i)
            items << editor.ArgList->List(i);
        return items;
    }

    // Element ids, not indexes: they are the keys for record values and are also built into the
    // chooser's keys.
    int32_t name = 0;
    int32_t total = 0;
};

TEST_F(FormulaEditor, AFunctionFromTheMenuWithItsFieldChooserIsSavedIntoTheFieldAndComputed)
{
    // "Saw" has three letters, so len(|Name|)*2 must come out as 6 further down.
    showRecord({{name, QStringLiteral("Saw")}});
    // Declared outside the steps because the list is filled while the editor is open and examined
    // after it has closed.
    testing::ShownList offered;
    editTotal([&](CodeForm& editor) {
        EXPECT_EQ(editor.CodeText->Text(), QString()) << "a new formula opens empty";
        EXPECT_EQ(editor.FormINow, formIndex);
        EXPECT_TRUE(editor.OkButt->isVisible()) << "mode 0 offers Save";

        // Data functions > "Length of a field": its field argument is asked for at once.
        driver::answerNextPopup(formulaFunctionDef(-32666).Caption);
        // Both answers are queued before the click: the one click opens the menu and, once a
        // function is picked, the chooser for its field argument.
        testing::answerList(QStringLiteral("ffff%1").arg(name), &offered);
        driver::click(editor.F2Butt);
        // The text is waited for rather than read at once. The chosen field arrives by name
        // between bars, the form in which a function names a field, while a field's value is
        // written in square brackets.
        ASSERT_TRUE(driver::waitFor([&] { return editor.CodeText->Text() == u"len(|Name|)"; }))
            << editor.CodeText->Text().toStdString();
        // "len(" is four characters, so position 4 is just before the first bar and already inside
        // argument 1. That is why the panel below describes this call.
        EXPECT_EQ(editor.CodeText->SelStart(), 4) << "the caret waits after the bracket";

        // The top panel names the function and the argument at the caret.
        EXPECT_EQ(editor.Call.CallName, QStringLiteral("len"));
        EXPECT_EQ(editor.TipText->Text(), formulaFunctionDef(-32666).Description);
        // The list shows the argument without its bars, and no "?" in front because it passes its
        // check.
        EXPECT_EQ(argItems(editor), QStringList{QStringLiteral("[A1]=Name")});
        EXPECT_EQ(editor.ArgList->ListIndex(), 0);
        EXPECT_TRUE(editor.InsMisc->isVisible());
        EXPECT_EQ(editor.InsMisc->Caption(), txGetText(1136, 1) + QStringLiteral(" (Ins)"));
        EXPECT_FALSE(editor.F0Butt->isEnabled()) << "no function goes into a field argument";
        EXPECT_EQ(editor.CheckLab->Caption(), txGetText(1131, 0)) << "checked as it stands";
        driver::screenshot(&editor, QStringLiteral(KORVA_SCREENSHOT_DIR "/formula_editor.png"));

        // The text is 11 characters long, so the caret goes behind the closing bracket and the
        // call no longer encloses it.
        putCaret(editor, int(editor.CodeText->Text().size()));
        EXPECT_EQ(editor.TipText->Text(), txGetText(1148, 1)) << "after the call's bracket no call is open";
        // Typed key by key into the inner editor, so the check runs on the unfinished
        // "len(|Name|)*" and again once the 2 completes it.
        driver::type(editor.CodeText->editor(), QStringLiteral("*"));
        EXPECT_NE(editor.CheckLab->Caption(), txGetText(1131, 0)) << "incomplete while typed";
        driver::type(editor.CodeText->editor(), QStringLiteral("2"));
        EXPECT_EQ(editor.CheckLab->Caption(), txGetText(1131, 0));
        driver::click(editor.RealOkButt);
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_TRUE(offered.keys.contains(QStringLiteral("ffff%1").arg(name))) << offered.keys.join(u',').toStdString();
    // The stored value keeps the display text, while the field and the list show the result
    // computed from it.
    EXPECT_EQ(neFormulaText(value(total)), QStringLiteral("len(|Name|)*2"));
    EXPECT_EQ(box(total)->Text(), QStringLiteral("6")) << "the field shows the computed value";
    EXPECT_EQ(listed(total), QStringLiteral("6"));
    EXPECT_EQ(takeMessages(), QStringList());

    // Opened again, it shows the display text it was saved with.
    editTotal([](CodeForm& editor) { EXPECT_EQ(editor.CodeText->Text(), QStringLiteral("len(|Name|)*2")); });
}

TEST_F(FormulaEditor, AFormulaThatDoesNotConvertOrCompileGetsAMessageOnOkAndChangesNothing)
{
    showRecord({{name, QStringLiteral("Saw")}});
    // Saves a good formula first, so each refused text below has a stored value and a shown result
    // that must survive it.
    editTotal([](CodeForm& editor) {
        driver::type(editor.CodeText->editor(), QStringLiteral("1+2"));
        driver::click(editor.RealOkButt);
    });
    const QString saved = value(total);
    ASSERT_EQ(neFormulaText(saved), QStringLiteral("1+2"));
    // Empties the collected messages, so that each case below counts only its own.
    takeMessages();

    // The first text converts but has an unclosed bracket, the second names no field of the form,
    // and the third has a bar that is never closed.
    const struct {
        const char* text;
        QString message;
    } cases[] = {
        {"2*(3", txGetText(1155, 2)},
        {"[Weight]*2", txGetText(1150, 0) + QStringLiteral(" [Weight]")},
        {"1+|x", txGetText(1158, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        editTotal([&](CodeForm& editor) {
            editor.CodeText->setText(QString::fromUtf8(c.text));
            // The message is already in the check label before Ok is pressed. It is searched for
            // within the caption, which may hold more than the message.
            EXPECT_TRUE(editor.CheckLab->Caption().contains(c.message)) << editor.CheckLab->Caption().toStdString();
            driver::click(editor.RealOkButt);
            EXPECT_TRUE(editor.isVisible()) << "the editor stays open";
            EXPECT_EQ(editor.CodeText->Text(), QString::fromUtf8(c.text)) << "the text is kept as written";
            driver::click(editor.CancelButt);
            // Cancel leaves "1" in its Tag, which shows that the editor was left without saving.
            EXPECT_EQ(editor.CancelButt->Tag(), QStringLiteral("1"));
        });
        // One message in all: Ok raises it, and the check made as the text was set raises none.
        EXPECT_EQ(takeMessages(), QStringList{c.message});
        EXPECT_EQ(value(total), saved);
        EXPECT_EQ(box(total)->Text(), QStringLiteral("3"));
    }
}

// Ok on an argument that fails its check left the caret where it was.
TEST_F(FormulaEditor, OkSelectsTheArgumentThatFailsItsCheck)
{
    showRecord({});
    editTotal([](CodeForm& editor) {
        editor.CodeText->setText(QStringLiteral("[Name]+makedate(2020,13,1)"));
        // The caret starts at 0, so the selection found afterwards can only come from Ok. The 13
        // begins at position 21, after "[Name]+makedate(2020,".
        putCaret(editor, 0);
        driver::click(editor.RealOkButt);
        EXPECT_EQ(editor.CodeText->Text(), QStringLiteral("[Name]+makedate(2020,13,1)"));
        EXPECT_EQ(editor.CodeText->SelText(), QStringLiteral("13"));
        // ArgINow counts from 0, so 1 is the second argument, while the message below counts from
        // 1 and calls it N2.
        EXPECT_EQ(editor.Call.ArgINow, 1) << "the call at the argument is shown";
    });
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1150, 1).replace(QStringLiteral("[*]"), QStringLiteral("makedate N2"))});
}

TEST_F(FormulaEditor, TheArgumentHelpFollowsTheCaret)
{
    showRecord({});
    editTotal([](CodeForm& editor) {
        // The caret is the number of characters before it. In "makedate(2024,13,1)" position 13 is
        // before the first comma and belongs to argument 0, and position 14 is behind it and
        // belongs to argument 1. A "?" marks an argument that fails its check or is unfinished.
        // Plain brackets open no call, so "round((2+x" still shows ROUND. In "abs(round(x),y" the
        // caret is in a second argument that has no row, hence -1.
        const struct {
            const char* text;
            int caret;
            const char* header;
            QStringList items;
            int current;
        } cases[] = {
            {"makedate(2024, 3, 1)", 15, "MAKEDATE", {"[A1]=2024", "[A2]=Mar", "[A3]=1"}, 1},
            {"makedate(2024,13,1)", 14, "MAKEDATE", {"[A1]=2024", "[A2]=? 13", "[A3]=1"}, 1},
            {"makedate(2024,13,1)", 13, "MAKEDATE", {"[A1]=2024", "[A2]=? 13", "[A3]=1"}, 0},
            {"round(2*x", 9, "ROUND", {"[A1]=? 2*x"}, 0},
            {"round((2+x", 10, "ROUND", {"[A1]=? (2+x"}, 0},
            {"round(2*(x", 10, "ROUND", {"[A1]=? 2*(x"}, 0},
            {"abs2(x", 6, "ABS", {"[A1]=? x"}, 0},
            {"abs(round(x),y", 14, "ABS", {"[A1]=? round(x)"}, -1},
            {"len(|Nope|)", 6, "LEN", {"[A1]=? |Nope|"}, 0},
            {"compare(1,|less|,2)", 12, "COMPARE", {"[A1]=1", "[A2]=less", "[A3]=2"}, 1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            editor.CodeText->setText(QString::fromUtf8(c.text));
            putCaret(editor, c.caret);
            EXPECT_EQ(editor.Call.CallName.toUpper(), QString::fromUtf8(c.header));
            EXPECT_EQ(argItems(editor), c.items);
            EXPECT_EQ(editor.ArgList->ListIndex(), c.current);
        }
        editor.CodeText->setText(QStringLiteral("nosuch(1"));
        // The caret is at the end, inside the open call. The name is not in the catalogue, so the
        // code is -1 and the tip is empty instead of showing the text for no call.
        putCaret(editor, 8);
        EXPECT_EQ(editor.TipText->Text(), QString()) << "an unknown name has no description";
        EXPECT_EQ(editor.Call.CallCode, -1);
        editor.CodeText->setText(QString());
        EXPECT_EQ(editor.TipText->Text(), txGetText(1148, 1));
        // An empty text gets neither the approval nor an error in the check label.
        EXPECT_EQ(editor.CheckLab->Caption(), QString());
    });
}

TEST_F(FormulaEditor, ACallWithMoreCommasThanA16BitCountHoldsIsAnalysedWithoutOverrunning)
{
    showRecord({});
    editTotal([](CodeForm& editor) {
        // A pasted text: the argument count passes 32,767 and must not wrap into the slots.
        const QString text = QStringLiteral("round(") + QString(40000, u',') + QStringLiteral("1)");
        editor.CodeText->setText(text);
        // Position 7 is just behind the first comma, as "round(" takes six characters, so the
        // current argument is index 1.
        putCaret(editor, 7);
        EXPECT_EQ(editor.Call.CallName.toUpper(), QStringLiteral("ROUND"));
        EXPECT_EQ(editor.Call.ArgINow, 1);
        // The text holds 40,001 arguments, yet the list stays within ten rows.
        EXPECT_LE(argItems(editor).size(), 10);
        // The caret position, 40,008, is itself beyond what 16 bits with a sign can hold.
        putCaret(editor, int(text.size()));
        EXPECT_EQ(editor.Call.CallName.toUpper(), QStringLiteral("ROUND"));
    });
}

TEST_F(FormulaEditor, ACancelledChooserPutsTheArgumentBackAsItWas)
{
    showRecord({});
    editTotal([](CodeForm& editor) {
        editor.CodeText->setText(QStringLiteral("len(  x )+1"));
        // Position 6 is just before the x, behind the two blanks that belong to the argument.
        // Those blanks and the one after the x must survive the chooser too.
        putCaret(editor, 6);
        ASSERT_TRUE(editor.InsMisc->isVisible());
        testing::answerList(QString());
        driver::click(editor.InsMisc);
        EXPECT_EQ(editor.CodeText->Text(), QStringLiteral("len(  x )+1"));
    });
}

TEST_F(FormulaEditor, TheFieldValueButtonOffersTheFormsFieldsToInsert)
{
    showRecord({});
    editTotal([](CodeForm& editor) {
        ASSERT_TRUE(editor.EButt->isEnabled());
        QStringList offered;
        // The menu's items are read from 1 up to and including UBound.
        for (int16_t i = 1; i <= editor.mnuE2.UBound(); ++i)
            offered << editor.mnuE2(i)->Caption();
        EXPECT_TRUE(offered.contains(QStringLiteral("Name"))) << offered.join(u',').toStdString();
        EXPECT_FALSE(offered.contains(QStringLiteral("Total"))) << "a formula that refers to its own field";
        driver::answerNextPopup(QStringLiteral("Name")); // refused if the item is greyed
        driver::click(editor.EButt);
        // Unlike a field argument, which goes between bars, a field value is inserted in square
        // brackets.
        EXPECT_EQ(editor.CodeText->Text(), QStringLiteral("[Name]"));
    });
}

TEST_F(FormulaEditor, AFormulaWithoutAFormOffersNoFieldsAndNoFunctionThatNeedsOne)
{
    showRecord({});
    // Set at the end of the steps, so the test fails if the dialog never opened or an assertion
    // left them early.
    bool checked = false;
    driver::answerNextModal([&](QWidget* window) {
        auto* editor = qobject_cast<CodeForm*>(window);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->EButt->isEnabled());
        EXPECT_FALSE(editor->OkButt->isVisible()) << "rules of a rule list have no Save";
        EXPECT_FALSE(editor->SpecButt->isVisible());
        for (int16_t i = 1; i <= editor->mnuFunc2.UBound(); ++i) {
            // Each menu item carries its function's code in its Tag, which leads back to the
            // catalogue entry that says whether the function needs a record.
            const MathFuncDef& def = formulaFunctionDef(editor->mnuFunc2(i)->Tag().toInt());
            SCOPED_TRACE(def.Name.toStdString());
            EXPECT_EQ(editor->mnuFunc2(i)->Enabled(), def.NeedsRecord == 0);
        }
        EXPECT_FALSE(editor->mnuFunc2(1)->Visible()) << "the field value is offered by its own button";
        editor->CodeText->setText(QStringLiteral("len(1)"));
        driver::click(editor->RealOkButt);
        // Without a form len is refused by name, whatever its argument is. The message is taken
        // here, while the editor is still open.
        EXPECT_EQ(takeMessages(), QStringList{txGetText(1150, 3).replace(QStringLiteral("[*]"), QStringLiteral("len"))});
        driver::click(editor->CancelButt);
        checked = true;
    });
    // Opened directly instead of through editTotal, since there is no form field to double click.
    suEditFormula(QString(), 4, -1, -1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(gCodeForm().CancelButt->Tag(), QStringLiteral("1"));
}

} // namespace
} // namespace korva
