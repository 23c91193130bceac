/*
 * Drives the progress display through suShowProgress with a clock the tests move by hand, and
 * checks the main window's panel, bar, text and menus. Time decides what a call does: it may only
 * note the start, disable the window, show the panel or skip a redraw. The tests therefore depend
 * on the order of their calls and on the time added between them.
 */
#include "base/Progress.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/SessionState.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "store/NetMode.h"

#include <QMenu>
#include <QProgressBar>
#include "base/Program.h"
#include "platform/ui/TreeView.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

struct ProgressFixture : ::testing::Test {
    // Time in seconds, read through the clock set in SetUp; adding to it replaces real waiting.
    double now = 1000;
    MainForm& form = MainForm::load();

    void SetUp() override
    {
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        setProgressClock([this] { return now; });
        // A value of 200 closes the display, so each test starts without a run in progress.
        suShowProgress(200);
    }
    void TearDown() override { resetProgress(); }
};

} // namespace

TEST_F(ProgressFixture, ShortRunsShowNothingAndLongOnesDisableThenShowThePanel)
{
    suShowProgress(50);  // the first call only notes the time
    EXPECT_FALSE(gProgram.progressShown);
    EXPECT_TRUE(form.isEnabled());

    now += 0.6;  // after half a second the window is busy, the panel still hidden
    suShowProgress(60, QStringLiteral("Loading"));
    EXPECT_TRUE(gProgram.progressShown);
    EXPECT_TRUE(gProgram.progressBusy);
    EXPECT_FALSE(form.isEnabled());
    EXPECT_FALSE(form.mnuFile->Enabled());
    EXPECT_FALSE(form.PleaseWaitPic->Visible());

    now += 0.6;
    suShowProgress(70, QStringLiteral("Loading"));
    EXPECT_FALSE(form.PleaseWaitPic->Visible());  // the panel waits for a second of busy state

    // The window became busy at 0.6 seconds. The previous call came 0.6 seconds later, too early
    // for the panel; this one comes after 1.2 seconds and shows it, with 42.7 cut to 42.
    now += 0.6;
    suShowProgress(42.7, QStringLiteral("Loading"));
    EXPECT_TRUE(form.PleaseWaitPic->Visible());
    EXPECT_EQ(form.PleaseWaitBar->value(), 42);
    EXPECT_EQ(form.PleaseWaitText->Caption(), QStringLiteral("Loading. 42% done. Please wait..."));

    now += 0.2;  // redrawn at most twice a second
    suShowProgress(90, QStringLiteral("Loading"));
    EXPECT_EQ(form.PleaseWaitBar->value(), 42);

    suShowProgress(100);
    EXPECT_FALSE(gProgram.progressShown);
    EXPECT_FALSE(gProgram.progressBusy);
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(form.PleaseWaitPic->Visible());
}

TEST_F(ProgressFixture, ForcedCallsShowAtOnceAndQuestionsHaveNoPercentage)
{
    // The question mark suppresses the percentage in the text, and the call removes it from the
    // caller's variable, leaving 37.
    QString value = QStringLiteral("?37");
    suShowProgress(value, QString(), true);
    EXPECT_EQ(value, QStringLiteral("37"));
    EXPECT_TRUE(form.PleaseWaitPic->Visible());
    EXPECT_EQ(form.PleaseWaitBar->value(), 37);
    EXPECT_EQ(form.PleaseWaitText->Caption(), QStringLiteral("Please wait..."));

    // Values below the range are raised to 1.
    suShowProgress(-5, QString(), true);
    EXPECT_EQ(form.PleaseWaitBar->value(), 1);
    EXPECT_EQ(form.PleaseWaitText->Caption(), QStringLiteral("1% done. Please wait..."));

    gProgram.progressHold = true;  // held: nothing changes, not even closing
    suShowProgress(200);
    EXPECT_TRUE(gProgram.progressShown);
    gProgram.progressHold = false;
    suShowProgress(200);
    EXPECT_FALSE(gProgram.progressShown);
}

TEST_F(ProgressFixture, MenusFollowSharingAndTheCurrentFolder)
{
    gNetMode = 1;
    // The display is opened and closed again because closing it is what sets the menus anew.
    suShowProgress(50, QString(), true);
    suShowProgress(200);
    EXPECT_TRUE(form.mnuFile->Enabled());
    EXPECT_FALSE(form.mnuMod->Enabled());     // a served database keeps its structure
    EXPECT_FALSE(form.mnuRecord->Enabled());  // no folder with records is shown
    gNetMode = 0;
    suEnableMainMenus(true);
    EXPECT_TRUE(form.mnuMod->Enabled());
}

TEST_F(ProgressFixture, SafeFocusIgnoresHiddenControlsAndTheNoChangeFlag)
{
    suSafeSetFocus(form.PleaseWaitPic);  // hidden: nothing happens, nothing is reported
    suSafeSetFocus(nullptr);
    gProgram.noFocusChange = true;
    // The list must be on a visible form, so that the flag and not a hidden control is what
    // prevents the focus.
    form.show();
    suSafeSetFocus(form.MainList);
    EXPECT_FALSE(form.MainList->hasFocus());
    // Other tests use the same main form and expect to find it hidden.
    form.hide();
}
