// The base services in a program without windows: with no window links installed, every
// question is answered as by a user who cancels, at once, and nothing is drawn.
#include "base/AskUserLink.h"
#include "base/DisplayLink.h"
#include "base/InputBox.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/BeepLink.h"
#include "platform/ui/testing/Driver.h"
#include "shell/WindowLinks.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

struct NoWindowLinks : ::testing::Test {
    void SetUp() override
    {
        setAskUserLink(nullptr);
        setDisplayLink(nullptr);
        setBeepLink(nullptr);
        gDialogCancelled.clear();
    }
    void TearDown() override
    {
        installWindowLinks();
        EXPECT_EQ(ui::testing::takeProblems(), QStringList()) << "nothing showed";
    }
};

} // namespace

TEST_F(NoWindowLinks, MessageBoxesAnswerTheNegativeButtonOfTheirSet)
{
    const struct {
        int32_t buttons;
        int32_t answer;
    } cases[] = {
        {MsgBoxOkOnly, AnswerCancel},
        {MsgBoxOkCancel | MsgBoxQuestion, AnswerCancel},
        {MsgBoxAbortRetryIgnore, AnswerAbort},
        {MsgBoxYesNoCancel, AnswerCancel},
        {MsgBoxYesNo | MsgBoxDefaultButton2, AnswerNo},
        {MsgBoxRetryCancel, AnswerCancel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(suMsgBox(QStringLiteral("Go on?"), c.buttons), c.answer) << c.buttons;
}

TEST_F(NoWindowLinks, InputBoxesAnswerTheirDefaultAsCancelledButTakeAQueuedAnswer)
{
    EXPECT_EQ(suInputBox(QStringLiteral("Name"), QStringLiteral("old")), QStringLiteral("old"));
    EXPECT_EQ(gDialogCancelled, QStringLiteral("1"));
    gDialogCancelled.clear();
    EXPECT_EQ(suInputTextFormula(QStringLiteral("v"), {}), QStringLiteral("v"));
    EXPECT_EQ(gDialogCancelled, QStringLiteral("1"));
    EXPECT_EQ(suAskTwoChoices(QStringLiteral("Which?"), QStringLiteral("A"), QStringLiteral("B")), -1);
    EXPECT_EQ(suAskThreeChoices(QStringLiteral("Which?"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")), -1);

    gQueuedInputCount = 1;
    gQueuedInputText = QStringLiteral("queued");
    EXPECT_EQ(suInputBox(QStringLiteral("Name"), QStringLiteral("old")), QStringLiteral("queued"));
    EXPECT_EQ(gDialogCancelled, QString());
}

TEST_F(NoWindowLinks, TheProgressDisplayKeepsItsStateWithNothingToDrawOn)
{
    suShowProgress(10, QStringLiteral("Reading"), true);
    EXPECT_TRUE(gProgressShown);
    suShowProgress(100);
    EXPECT_FALSE(gProgressShown);
    EXPECT_FALSE(gProgressBusy);
}
