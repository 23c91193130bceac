// The input box: typing, OK and Cancel, the queued answer, passwords, blocks of text, the
// Browse button, formulas, variable names, choice questions and the placing of nested boxes.
#include "base/InputBox.h"

#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/testing/Driver.h"
#include "store/DbHead.h"

#include "base/Program.h"
#include "store/Database.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Gives each test fresh globals and English texts, and checks afterwards that no box or driver
// problem is left behind.
struct InputBox : ::testing::Test {
    void SetUp() override
    {
        suInitGlobals();
        ASSERT_TRUE(txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false));
        // Neither empty nor "1", the two values the tests expect a box to leave here, so a box
        // that never writes the flag is noticed.
        gProgram.dialogCancelled = QStringLiteral("x");
        gDatabase.head.GlobalVarNames.clear();
    }
    void TearDown() override
    {
        // Taking the problems also empties the list, so one test's trouble isn't reported again by
        // the next.
        EXPECT_EQ(driver::takeProblems(), QStringList());
        EXPECT_EQ(gProgram.inputBoxDepth, 0) << "every box is unloaded";
    }
};

// Answers the next box by running `act` on it (which must close it).
void onNextBox(std::function<void(InputForm&)> act)
{
    driver::answerNextModal([act](QWidget* w) {
        auto* box = qobject_cast<InputForm*>(w);
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

// Clicks an option button on its round box, as a user does.
void chooseOption(InputForm& box, int16_t index)
{
    // The click lands six pixels from the left edge at half height, where the round mark is drawn.
    ui::OptionButton* option = box.TValOpt(index);
    driver::click(option, QPoint(6, option->height() / 2));
    EXPECT_TRUE(option->Value());
}

} // namespace

TEST_F(InputBox, OkAnswersTheTypedTextAndCancelOrTheCloseBoxTheDefault)
{
    onNextBox([](InputForm& box) {
        EXPECT_EQ(box.Label1->Caption(), QStringLiteral("Name?"));
        EXPECT_EQ(box.Text1->Text(), QStringLiteral("Old"));
        EXPECT_EQ(box.Text1->SelLength(), 3) << "the default is selected, so typing replaces it";
        EXPECT_EQ(gProgram.dialogCancelled, QString()) << "cleared as the box shows";
        driver::type(box.Text1, QStringLiteral("New"));
        driver::click(box.OkButt);
    });
    EXPECT_EQ(suInputBox(QStringLiteral("Name?"), QStringLiteral("Old")), QStringLiteral("New"));
    EXPECT_EQ(gProgram.dialogCancelled, QString());

    // The typed text equals the default, so the answer alone can't tell OK from Cancel; the empty
    // flag does.
    answerInputBox(QStringLiteral("Old"));
    EXPECT_EQ(suInputBox(QStringLiteral("Name?"), QStringLiteral("Old")), QStringLiteral("Old"));
    EXPECT_EQ(gProgram.dialogCancelled, QString());

    // Cancel drops the typed text and returns the default, with the flag set to "1".
    onNextBox([](InputForm& box) {
        driver::type(box.Text1, QStringLiteral("Typed"));
        driver::click(box.CancelButt);
    });
    EXPECT_EQ(suInputBox(QStringLiteral("Name?"), QStringLiteral("Old")), QStringLiteral("Old"));
    EXPECT_EQ(gProgram.dialogCancelled, QStringLiteral("1"));

    // Cleared first, or the "1" left by Cancel would hide a close box that fails to set it.
    gProgram.dialogCancelled.clear();
    onNextBox([](InputForm& box) {
        driver::type(box.Text1, QStringLiteral("Typed"));
        box.close();
        EXPECT_FALSE(box.isVisible());
        EXPECT_TRUE(box.isLoaded()) << "the close box hides the window for its opener to read";
    });
    EXPECT_EQ(suInputBox(QStringLiteral("Name?"), QStringLiteral("Old")), QStringLiteral("Old"));
    EXPECT_EQ(gProgram.dialogCancelled, QStringLiteral("1"));

    onNextBox([](InputForm& box) {
        driver::type(box.Text1, QStringLiteral("Entered"));
        // In a single-line box Return confirms like OK.
        driver::press(box.Text1, Qt::Key_Return);
    });
    EXPECT_EQ(suInputBox(QStringLiteral("Name?"), QString()), QStringLiteral("Entered"));
}

TEST_F(InputBox, AQueuedAnswerIsTakenOnceWithoutShowing)
{
    gProgram.queuedInputCount = 1;
    gProgram.queuedInputText = QStringLiteral("from the script");
    // Starts as if an earlier box had been cancelled, to show that a queued answer clears the flag
    // too. The count then falls from 1 to 0, and the second call has to show a box again.
    gProgram.dialogCancelled = QStringLiteral("1");
    EXPECT_EQ(suInputBox(QStringLiteral("Name?"), QStringLiteral("d")), QStringLiteral("from the script"));
    EXPECT_EQ(gProgram.queuedInputCount, 0);
    EXPECT_EQ(gProgram.dialogCancelled, QString());
    answerInputBox(QStringLiteral("asked"));
    EXPECT_EQ(suInputBox(QStringLiteral("Name?"), QStringLiteral("d")), QStringLiteral("asked"));
}

TEST_F(InputBox, PasswordsAreHiddenAndBlocksOfTextTakeEnterAsANewLine)
{
    answerInputBox(QStringLiteral("secret"), [](InputForm& box) {
        EXPECT_EQ(box.Text1->PasswordChar(), QStringLiteral("*"));
        EXPECT_FALSE(box.MText->isVisibleTo(&box));
    });
    // The third argument hides what is typed.
    EXPECT_EQ(suInputBox(QStringLiteral("Password?"), QString(), true), QStringLiteral("secret"));

    onNextBox([](InputForm& box) {
        EXPECT_FALSE(box.Text1->isVisibleTo(&box));
        EXPECT_EQ(box.MText->Text(), QStringLiteral("line 1"));
        driver::press(box.MText, Qt::Key_End, Qt::ControlModifier);
        driver::press(box.MText, Qt::Key_Return);
        EXPECT_TRUE(box.isVisible()) << "Enter adds a line; only OK confirms";
        driver::type(box.MText, QStringLiteral("line 2"));
        driver::click(box.OkButt);
    });
    // Both the password and the block argument are true here, and the block wins: the plain text
    // box is hidden. Lines come back joined by CR LF.
    EXPECT_EQ(suInputBox(QStringLiteral("Text?"), QStringLiteral("line 1"), true, QString(), true),
        QStringLiteral("line 1\r\nline 2"));
}

TEST_F(InputBox, TheBrowseButtonPicksAFileIntoTheBox)
{
    answerInputBox(QStringLiteral("x"), [](InputForm& box) { EXPECT_FALSE(box.BrowseButt->isVisibleTo(&box)); });
    // A filter of just "*" leaves the Browse button hidden.
    suInputBox(QStringLiteral("File?"), QString(), false, QStringLiteral("*"));

    const QString path = tempPath(QStringLiteral("picked.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString filter = QStringLiteral("Text files|*.txt");
    onNextBox([&](InputForm& box) {
        ASSERT_TRUE(box.BrowseButt->isVisibleTo(&box));
        EXPECT_EQ(box.BrowseButt->Tag(), filter);
        // The answer to the file dialog is set before each click, since the click doesn't return
        // until that dialog is done. An empty path stands for Cancel.
        answerFileDialog(QString());
        driver::click(box.BrowseButt);
        EXPECT_EQ(box.Text1->Text(), QStringLiteral("start")) << "a cancelled file dialog changes nothing";
        answerFileDialog(path);
        driver::click(box.BrowseButt);
        driver::click(box.OkButt);
    });
    // Both paths are cleaned so that a different spelling of the separators doesn't fail the
    // comparison.
    EXPECT_EQ(QDir::cleanPath(suInputBox(QStringLiteral("File?"), QStringLiteral("start"), false, filter)),
        QDir::cleanPath(path));
}

TEST_F(InputBox, AFormulaShowsItsValueAndCannotBeConfirmedWhileInvalid)
{
    // A value that "2+3" can't give, so the 5 seen below must come from the box itself.
    gProgram.inputMathValue = -1;
    onNextBox([](InputForm& box) {
        EXPECT_EQ(box.Label1->Caption(), txGetText(144, 1));
        EXPECT_TRUE(box.MathResLab->isVisibleTo(&box));
        EXPECT_EQ(box.MathResLab->Caption(), QStringLiteral("5")) << "the default's value shows at once";
        EXPECT_EQ(gProgram.inputMathValid, -1);
        EXPECT_EQ(gProgram.inputMathValue, 5.0);
        // The flag turns from -1 to 0 and the label shows an error, but the value stays at 5, so a
        // caller has to look at the flag before it uses the value.
        box.Text1->setText(QStringLiteral("2+*"));
        EXPECT_EQ(gProgram.inputMathValid, 0);
        EXPECT_EQ(gProgram.inputMathValue, 5.0) << "the last valid value stays";
        EXPECT_TRUE(box.MathResLab->Caption().startsWith(QStringLiteral("Error: ")));
        QString told;
        answerMessage(&told);
        driver::click(box.OkButt);
        EXPECT_EQ(told, txGetText(144, 2));
        EXPECT_TRUE(box.isVisible()) << "an invalid formula keeps the box open";
        box.Text1->setText(QStringLiteral("6*7"));
        driver::click(box.OkButt);
    });
    // The answer is the formula as typed, "6*7"; its value 42 is left in inputMathValue.
    EXPECT_EQ(suInputNumber(QStringLiteral("2+3")), QStringLiteral("6*7"));
    EXPECT_EQ(gProgram.inputMathValid, -1);
    EXPECT_EQ(gProgram.inputMathValue, 42.0);
}

TEST_F(InputBox, ATickedVariableNameBecomesGlobalOnceAndNeverEmptyOrCancel)
{
    // The list isn't reset between the rows, so their order matters: "TOTAL" is a duplicate only
    // because the first row added "total".
    gDatabase.head.GlobalVarNames = QStringLiteral("count");
    const struct {
        const char* typed;
        bool ticked;
        const char* names;
    } cases[] = {
        {"  Total ", true, "count\r\ntotal"},
        {"TOTAL", true, "count\r\ntotal"},
        {" CanCel ", true, "count\r\ntotal"},
        {"   ", true, "count\r\ntotal"},
        {"price", false, "count\r\ntotal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        onNextBox([&](InputForm& box) {
            // An empty second argument makes the label fall back to a text from the language file.
            EXPECT_EQ(box.Label1->Caption(), txGetText(2150, 1));
            EXPECT_TRUE(box.VarButt->isVisibleTo(&box));
            EXPECT_EQ(box.GlobVarCheck->Value(), 0);
            box.Text1->setText(QString::fromLatin1(c.typed));
            if (c.ticked)
                driver::click(box.GlobVarCheck);
            driver::click(box.OkButt);
        });
        // The caller gets the text exactly as typed, blanks and capitals included; only the stored
        // name is changed.
        EXPECT_EQ(suInputTextFormula(QStringLiteral("var"), QString()), QString::fromLatin1(c.typed));
        EXPECT_EQ(gDatabase.head.GlobalVarNames, QString::fromLatin1(c.names));
    }

    onNextBox([](InputForm& box) {
        // The popup offers the global names in a submenu, and "total" is there because the rows
        // above added it.
        driver::answerNextPopup(txGetText(2270, 2) + QStringLiteral(">total"));
        driver::click(box.VarButt);
        EXPECT_EQ(box.Text1->Text(), QStringLiteral("total")) << "a chosen variable replaces the text";
        driver::click(box.OkButt);
    });
    EXPECT_EQ(suInputTextFormula(QStringLiteral("x"), QStringLiteral("Which?")), QStringLiteral("total"));
}

// Options count from 0 and the first is chosen at the start. Cancel and the close box both answer
// -1, which can't be mistaken for an option.
TEST_F(InputBox, ChoiceQuestionsAnswerTheChosenOptionAndAreRecorded)
{
    startAnswerRecording();
    onNextBox([](InputForm& box) {
        EXPECT_FALSE(box.TValOpt(2)->isVisibleTo(&box));
        EXPECT_TRUE(box.TValOpt(0)->Value());
        EXPECT_EQ(box.TValOpt(1)->Caption(), QStringLiteral("Replace"));
        chooseOption(box, 1);
        driver::click(box.OkButt);
    });
    EXPECT_EQ(suAskTwoChoices(QStringLiteral("Which?"), QStringLiteral("Add"), QStringLiteral("Replace")), 1);
    onNextBox([](InputForm& box) { driver::click(box.CancelButt); });
    EXPECT_EQ(suAskTwoChoices(QStringLiteral("Which?"), QStringLiteral("Add"), QStringLiteral("Replace")), -1);
    // A cancelled question is recorded as well, as "-1", so a replay keeps step with the questions
    // asked.
    const QList<RecordedAnswer> recorded = stopAnswerRecording();
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].answer, QStringLiteral("1"));
    EXPECT_EQ(recorded[1].answer, QStringLiteral("-1"));
    EXPECT_EQ(recorded[1].kind, QStringLiteral("tval"));

    // No box answer is set up here: the replay supplies the 1 itself.
    startAnswerReplay({RecordedAnswer{QStringLiteral("tval"), QStringLiteral("Which?"), QStringLiteral("1")}});
    EXPECT_EQ(suAskTwoChoices(QStringLiteral("Which?"), QStringLiteral("Add"), QStringLiteral("Replace")), 1);
    stopAnswerReplay();

    int twoHigh = 0;
    onNextBox([&](InputForm& box) {
        twoHigh = box.height();
        // A double click chooses the option and confirms at once, without OK.
        driver::doubleClick(box.TValOpt(0), QPoint(6, box.TValOpt(0)->height() / 2));
    });
    EXPECT_EQ(suAskTwoChoices(QStringLiteral("Which?"), QStringLiteral("Add"), QStringLiteral("Replace")), 0);
    onNextBox([&](InputForm& box) {
        EXPECT_TRUE(box.TValOpt(2)->isVisibleTo(&box));
        EXPECT_GT(box.height(), twoHigh);
        // The option's geometry is relative to its frame, so the frame's own offset is added
        // before comparing with the button.
        EXPECT_LE(box.TValOpt(2)->geometry().bottom() + box.TValFrame->y(), box.OkButt->y())
            << "the third option stays clear of the buttons";
        chooseOption(box, 2);
        driver::click(box.OkButt);
    });
    EXPECT_EQ(suAskThreeChoices(QStringLiteral("Which?"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")), 2);
    onNextBox([](InputForm& box) {
        box.close();
        EXPECT_EQ(gProgram.dialogCancelled, QStringLiteral("1"));
        EXPECT_FALSE(box.isVisible());
    });
    EXPECT_EQ(suAskThreeChoices(QStringLiteral("Which?"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")), -1);
}

// The second box is opened while the first is still up, so it moves by one step on both axes. Once
// both are closed the depth is back to 0 and a new box takes the first place again.
TEST_F(InputBox, ABoxOpenedFromAnotherSitsOneStepFurtherAndTheNextStartsAgain)
{
    QPoint first;
    QPoint second;
    QPoint again;
    onNextBox([&](InputForm& outer) {
        first = outer.pos();
        // Set inside the outer handler, when the outer box has already taken its own answer; the
        // inner call then gets this one.
        onNextBox([&](InputForm& inner) {
            second = inner.pos();
            driver::click(inner.OkButt);
        });
        suInputBox(QStringLiteral("Inner?"), QString());
        driver::click(outer.OkButt);
    });
    suInputBox(QStringLiteral("Outer?"), QString());
    onNextBox([&](InputForm& box) {
        again = box.pos();
        driver::click(box.OkButt);
    });
    suInputBox(QStringLiteral("Again?"), QString());
    // At 96 dots per inch 400 twips are about 26.7 pixels, so the rounding of the positions may
    // cost one pixel.
    const int step = ui::pixelsFromTwips(400);
    EXPECT_NEAR(second.x() - first.x(), step, 1);
    EXPECT_NEAR(second.y() - first.y(), step, 1);
    EXPECT_EQ(again, first);
}

// Compares no pictures: it saves one image for each kind of box, and the fixture still checks that
// each box was closed.
TEST_F(InputBox, Screenshots)
{
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    // The folder has to exist before the first image is saved.
    QDir().mkpath(dir);
    onNextBox([&](InputForm& box) {
        driver::screenshot(&box, dir + QStringLiteral("/input-box.png"));
        driver::click(box.CancelButt);
    });
    suInputBox(QStringLiteral("Name of the new folder:"), QStringLiteral("New Folder"), false,
        QStringLiteral("All files|*.*"));
    onNextBox([&](InputForm& box) {
        // Replaces the default, so the picture shows a value worked out from new text.
        box.Text1->setText(QStringLiteral("12*3.5"));
        driver::screenshot(&box, dir + QStringLiteral("/input-formula.png"));
        driver::click(box.CancelButt);
    });
    suInputNumber(QStringLiteral("2+3"));
    onNextBox([&](InputForm& box) {
        driver::screenshot(&box, dir + QStringLiteral("/input-three-choices.png"));
        driver::click(box.CancelButt);
    });
    suAskThreeChoices(QStringLiteral("The record exists already. What should be done?"), QStringLiteral("Keep it"),
        QStringLiteral("Replace it"), QStringLiteral("Add a copy"));
    onNextBox([&](InputForm& box) {
        driver::screenshot(&box, dir + QStringLiteral("/input-variable.png"));
        driver::click(box.CancelButt);
    });
    suInputTextFormula(QStringLiteral("total"), QString());
}
