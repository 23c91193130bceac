// The base services in a program without windows: with no window links installed, every
// question is answered as by a user who cancels, at once, and nothing is drawn.
#include "base/AskUserLink.h"
#include "base/DisplayLink.h"
#include "base/InputBox.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/BeepLink.h"
#include "platform/ui/testing/Driver.h"
#include "shell/WindowLinks.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Takes the three links away before each test and installs them again afterwards, so that other
// tests in the same run find their windows.
struct NoWindowLinks : ::testing::Test {
    void SetUp() override
    {
        setAskUserLink(nullptr);
        setDisplayLink(nullptr);
        setBeepLink(nullptr);
        // Input boxes report a cancel through this global, so it starts empty and a "1" found
        // later comes from the test's own calls.
        gProgram.dialogCancelled.clear();
    }
    void TearDown() override
    {
        installWindowLinks();
        EXPECT_EQ(ui::testing::takeProblems(), QStringList()) << "nothing showed";
    }
};

} // namespace

// The answers match those of a box suppressed by nomessages: Cancel for a plain message, No for a
// question. Icon and default button flags make no difference.
TEST_F(NoWindowLinks, MessageBoxesAnswerAsSuppressedOnes)
{
    const struct {
        int32_t buttons;
        int32_t answer;
    } cases[] = {
        { MsgBoxOkOnly, AnswerCancel },
        { MsgBoxOkCancel | MsgBoxQuestion, AnswerNo },
        { MsgBoxAbortRetryIgnore, AnswerNo },
        { MsgBoxYesNoCancel, AnswerNo },
        { MsgBoxYesNo | MsgBoxDefaultButton2, AnswerNo },
        { MsgBoxRetryCancel, AnswerNo },
    };
    for (const auto& c : cases)
        EXPECT_EQ(suMsgBox(QStringLiteral("Go on?"), c.buttons), c.answer) << c.buttons;
}

TEST_F(NoWindowLinks, InputBoxesAnswerTheirDefaultAsCancelledButTakeAQueuedAnswer)
{
    // The default text comes back, and only the "1" in dialogCancelled tells this from a user who
    // accepted it.
    EXPECT_EQ(suInputBox(QStringLiteral("Name"), QStringLiteral("old")), QStringLiteral("old"));
    EXPECT_EQ(gProgram.dialogCancelled, QStringLiteral("1"));
    gProgram.dialogCancelled.clear();
    EXPECT_EQ(suInputTextFormula(QStringLiteral("v"), {}), QStringLiteral("v"));
    EXPECT_EQ(gProgram.dialogCancelled, QStringLiteral("1"));
    // Choices are answered by number, and -1 stands for none of them.
    EXPECT_EQ(suAskTwoChoices(QStringLiteral("Which?"), QStringLiteral("A"), QStringLiteral("B")), -1);
    EXPECT_EQ(suAskThreeChoices(
                  QStringLiteral("Which?"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")),
        -1);

    gProgram.queuedInputCount = 1;
    gProgram.queuedInputText = QStringLiteral("queued");
    EXPECT_EQ(suInputBox(QStringLiteral("Name"), QStringLiteral("old")), QStringLiteral("queued"));
    // The formula box above left a "1" here and the test did not clear it, so the calls since then
    // have to reset it.
    EXPECT_EQ(gProgram.dialogCancelled, QString());
}

TEST_F(NoWindowLinks, TheProgressDisplayKeepsItsStateWithNothingToDrawOn)
{
    // The state follows the calls even without a display: 10 opens the progress and 100 ends it.
    suShowProgress(10, QStringLiteral("Reading"), true);
    EXPECT_TRUE(gProgram.progressShown);
    suShowProgress(100);
    EXPECT_FALSE(gProgram.progressShown);
    EXPECT_FALSE(gProgram.progressBusy);
}
