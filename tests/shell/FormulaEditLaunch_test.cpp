// Launching the formula editor on stored formulas and plain values, a formula that is only a
// number, refusals, and the character-code texts of parameters.
#include "base/CharCodes.h"
#include "base/LanguageTexts.h"
#include "dialogs/CodeForm.h"
#include "dialogs/FormulaEditLaunch.h"
#include "formula/FormulaCompiler.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FormulaValues.h"
#include "store/TypedValues.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// Builds the stored form of a formula, which holds the compiled result along with the text.
// ErrCode -1 means the text compiled without error.
QString storedFormula(const QString& text)
{
    CompiledFormula compiled;
    EXPECT_EQ(mathCheckFormula(text, compiled).ErrCode, -1) << text.toStdString();
    return neMakeFormulaValue(text, compiled);
}

// Runs the editor through a queued answer on a new database. Messages from the set-up are dropped
// first, so the refusal tests can compare exact lists.
class FormulaEditLaunch : public testing::DatabaseFixture {
protected:
    FormulaEditLaunch()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        takeMessages();
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        testing::DatabaseFixture::TearDown();
    }
    // Edits the value in the formula editor, answering it with the edit (none: Cancel); keeps
    // the text it opened on.
    QString edit(const QString& value, const std::optional<QString>& answer)
    {
        // Cleared first, so that text from an earlier edit cannot pass for this one when the
        // editor fails to open.
        opened.clear();
        driver::answerNextModal([this, answer](QWidget* window) {
            auto* editor = qobject_cast<CodeForm*>(window);
            // A failed ASSERT leaves only this handler, not the test, and the editor would then
            // get no click.
            ASSERT_NE(editor, nullptr);
            opened = editor->CodeText->Text();
            if (answer) {
                editor->CodeText->setText(*answer);
                driver::click(editor->RealOkButt);
            } else {
                driver::click(editor->CancelButt);
            }
        });
        return suEditStoredFormula(value, 0, 0, 0);
    }
    QString opened;
};

TEST_F(FormulaEditLaunch, PlainValuesOpenAsTheFormulaOfTheirNumber)
{
    // Confirming a plain number gives back the plain number, not a stored formula.
    EXPECT_EQ(edit(QStringLiteral("12"), QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(opened, QStringLiteral("12"));
    EXPECT_EQ(edit(QStringLiteral("abc"), std::nullopt), QStringLiteral("abc")) << "cancelled: unchanged";
    EXPECT_EQ(opened, QString()) << "the formula 0 opens empty";
    // The value is not cut down to its number when the edit is cancelled: the "kg" survives.
    EXPECT_EQ(edit(QStringLiteral("2.5kg"), std::nullopt), QStringLiteral("2.5kg"));
    EXPECT_EQ(edit(QString(), std::nullopt), QString());
    EXPECT_EQ(edit(QStringLiteral("abc"), QStringLiteral("3")), QStringLiteral("3")) << "Ok stores the edit";
}

TEST_F(FormulaEditLaunch, AFormulaThatIsOnlyANumberComesBackAsThatNumber)
{
    const QString formula = storedFormula(QStringLiteral("2*3"));
    // The sign does not make it a formula: -5 is still only a number, so the result is plain text
    // although the value started out as a formula.
    EXPECT_EQ(edit(formula, QStringLiteral("-5")), QStringLiteral("-5"));
    EXPECT_EQ(opened, QStringLiteral("2*3"));

    // The opposite direction: a plain 4 becomes a stored formula as soon as the edit holds an
    // operator. Its text reads back as 4+1, not as the result 5.
    const QString edited = edit(QStringLiteral("4"), QStringLiteral("4+1"));
    EXPECT_TRUE(neIsFormulaValue(edited)) << edited;
    EXPECT_EQ(neFormulaText(edited), QStringLiteral("4+1"));
    EXPECT_EQ(edit(formula, std::nullopt), formula) << "cancelled: unchanged";
}

TEST_F(FormulaEditLaunch, ATextToConvertIsConvertedWithoutShowingTheEditor)
{
    // The last argument takes the place of the user's edit, so the stored formula 1 is ignored and
    // no window answer is queued. The result follows the same rule as an edit: 7*2 is stored as a
    // formula, -8 stays a plain number.
    const QString converted = suEditFormula(storedFormula(QStringLiteral("1")), 0, 0, 0, QStringLiteral("7*2"));
    EXPECT_TRUE(neIsFormulaValue(converted)) << converted;
    EXPECT_EQ(neFormulaText(converted), QStringLiteral("7*2"));
    EXPECT_EQ(suEditFormula(QString(), 0, 0, 0, QStringLiteral("-8")), QStringLiteral("-8"));
}

TEST_F(FormulaEditLaunch, AnOpenEditorOrAUserWithoutFullRightsIsRefused)
{
    const QString formula = storedFormula(QStringLiteral("2*3"));
    {
        // A bare widget is enough to stand in for the open editor, because the check goes by the
        // object name CodeForm and not by the class. The block ends its life before the rights are
        // tested, or it would cause the first refusal again.
        QWidget editor;
        editor.setObjectName(QStringLiteral("CodeForm"));
        editor.setWindowTitle(QStringLiteral("Formula of Price"));
        editor.show();
        EXPECT_EQ(suEditStoredFormula(formula, 0, 0, 0), formula);
        const QStringList messages = takeMessages();
        ASSERT_EQ(messages.size(), 1);
        // The message names the window that is in the way: its title replaces the [*] in the text.
        EXPECT_EQ(messages[0], txGetText(585, 0).replace(QStringLiteral("[*]"), QStringLiteral("Formula of Price")));
    }
    // Clears the users first, so that the login set-up below starts from an empty list.
    gDatabase.users.clear();
    testing::loginAdministrator({{2, QStringLiteral("Staff"), 2, {}, {}}}, {{5, "Clerk", 2}});
    testing::loginAs(1);
    EXPECT_EQ(suEditStoredFormula(formula, 0, 0, 0), formula);
    // Refusal for lack of rights has its own message, and the value comes back unchanged.
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2548, 0)});
    EXPECT_EQ(suEditStoredFormula(QStringLiteral("12.5"), 0, 0, 0), QStringLiteral("12.5")) << "a plain value too";
    // takeMessages() empties the list, so this is a second message, raised by the plain value.
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2548, 0)});
}

// Needs no database, so it does not use the fixture.
TEST(CharCodes, TextsAndTheirCodesBothWays)
{
    // Codes are decimal and joined by colons: tab is 9 and line feed 10.
    EXPECT_EQ(suTextToCharCodes(QStringLiteral("\t\n")), QStringLiteral("9:10"));
    EXPECT_EQ(suTextToCharCodes(QStringLiteral("AB")), QStringLiteral("65:66"));
    EXPECT_EQ(suTextToCharCodes(QString()), QString());
    EXPECT_EQ(suCharCodesToText(QStringLiteral("9:10")), QStringLiteral("\t\n"));
    // The empty part between the two colons is not skipped but becomes the character with code 0,
    // so the result has three characters.
    EXPECT_EQ(suCharCodesToText(QStringLiteral("65::66")), QString(QStringLiteral("A")) + QChar(0) + QChar(u'B'));
    EXPECT_EQ(suCharCodesToText(QString()), QString());
    // 65.6 rounds to 66, which is B. -1 and 70000 lie outside 0 to 65535 and become the
    // replacement character, and x, being no number, counts as 0.
    EXPECT_EQ(suCharCodesToText(QStringLiteral("65.6:-1:70000:x")),
        QString(QStringLiteral("B")) + QChar(QChar::ReplacementCharacter) + QChar(QChar::ReplacementCharacter) + QChar(0))
        << "rounded; codes no character has do not fail";
}

} // namespace
} // namespace korva
