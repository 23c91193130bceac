// The wizard window's frame: the step machine on the window's own pages, the launcher's answer
// for Finish, Cancel and the close box, refused pages and the places of nested windows.
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/SessionState.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

using namespace korva;
using korva::testing::answerMessage;
namespace driver = korva::ui::testing;

namespace {

// Every test starts from reset globals and loaded English texts, since the expected captions are
// written out in English, such as "Step 1 of 5". Tests either hold a window of their own through
// openMode or go through the launcher, which uses sharedWizard().
struct WizardFrameTest : ::testing::Test {
    void SetUp() override
    {
        suInitGlobals();
        // The code is set after the globals are initialised and before the texts are loaded; in
        // another order it would be reset or come too late for the load.
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        gProgram.recentFiles.fill(QStringLiteral("-"));
        installWizardWindow();
    }

    // A window of its own set up for the mode, shown without waiting.
    std::unique_ptr<WizardForm> openMode(int16_t mode)
    {
        auto form = std::make_unique<WizardForm>();
        form->load();
        // The mode number travels as text in the tag of actText. It is put there before the text
        // changes and before the window shows, so that both find the mode in place.
        form->actText->setTag(QString::number(mode));
        form->actText->setText(QStringLiteral("stamp"));
        form->Show();
        // Show returns at once, so the pending events are run here before a test looks at the
        // window.
        driver::runEvents();
        return form;
    }

    // The page panels shown as set.
    static QStringList shownPanels(const WizardForm& form)
    {
        // Comparing this list with a single name also proves that the other panels are hidden.
        QStringList shown;
        for (const ui::PictureBox* panel : form.pagePanels())
            if (panel->Visible())
                shown << panel->objectName();
        return shown;
    }
};

} // namespace

// Mode 3 has five steps. StepNow counts from 0 while the caption counts from 1, so StepNow 4 reads
// "Step 5 of 5".
TEST_F(WizardFrameTest, NextAndBackWalkTheReportStyleRoute)
{
    auto form = openMode(3);
    EXPECT_EQ(form->StepCount, 5);
    EXPECT_EQ(shownPanels(*form), QStringList { "UseWizFrame" });
    EXPECT_FALSE(form->BackButt->isEnabled());
    EXPECT_TRUE(form->NextButt->isEnabled());
    EXPECT_FALSE(form->FinButt->isEnabled());
    EXPECT_EQ(form->StepLab->Caption(), QStringLiteral("Step 1 of 5"));
    EXPECT_TRUE(form->StepPic->Visible());
    EXPECT_TRUE(form->UseWizOpt(1)->Value()) << "the set-up chooses to be guided";

    // The field page lets the walk on only with a field marked.
    form->FFList->AddItem(QStringLiteral("Field"));
    form->FFList->setSelected(0, true);
    // Four clicks lead from step 0 to step 4, the last one, where Next goes off and Finish comes
    // on with the focus.
    for (int i = 0; i < 4; ++i)
        driver::click(form->NextButt);
    EXPECT_EQ(form->StepNow, 4);
    EXPECT_EQ(shownPanels(*form), QStringList { "tmpFrame(1)" });
    EXPECT_FALSE(form->NextButt->isEnabled());
    EXPECT_TRUE(form->FinButt->isEnabled());
    EXPECT_EQ(form->focusWidget(), form->FinButt);
    EXPECT_EQ(form->StepLab->Caption(), QStringLiteral("Step 5 of 5"));

    // Three clicks lead from step 4 to step 1, whose page is tmpFrame(2); the fourth, below,
    // reaches step 0.
    for (int i = 0; i < 3; ++i)
        driver::click(form->BackButt);
    EXPECT_EQ(shownPanels(*form), QStringList { "tmpFrame(2)" });
    driver::click(form->BackButt);
    EXPECT_EQ(form->StepNow, 0);
    EXPECT_FALSE(form->BackButt->isEnabled()) << "back on step 1 returns to step 0 and disables Back";
    form->Hide();
}

// In mode 8 the guided choice decides the length of the route: three steps when guided, two when
// not. The count is read straight after setValue with no events run between, so the change has to
// happen within that call.
TEST_F(WizardFrameTest, TheSharedChoiceChangesTheNewTemplateRouteAtOnce)
{
    auto form = openMode(8);
    EXPECT_EQ(form->StepCount, 3);
    form->UseWizOpt(0)->setValue(true); // as a click does
    EXPECT_EQ(form->StepCount, 2);
    // With two steps, newTOFrame is already step 1; on the guided route the field page would stand
    // there.
    driver::click(form->NextButt);
    EXPECT_EQ(shownPanels(*form), QStringList { "newTOFrame" });
    driver::click(form->BackButt);
    form->UseWizOpt(1)->setValue(true);
    EXPECT_EQ(form->StepCount, 3);
    EXPECT_EQ(form->IsWizPic->Tag(), QStringLiteral("1")) << "the picture follows the choice";
    form->Hide();
}

TEST_F(WizardFrameTest, OneStepModesShowFinishOnlyAndAnEmptyCaptionHidesTheStrip)
{
    // A route of one step is at its first and last step at once, so Back and Next are both off and
    // Finish is on.
    auto form = openMode(6);
    EXPECT_FALSE(form->NextButt->isEnabled());
    EXPECT_FALSE(form->BackButt->isEnabled());
    EXPECT_TRUE(form->FinButt->isEnabled());
    EXPECT_EQ(form->StepLab->Caption(), form->Caption()) << "the step caption is the window caption";
    EXPECT_FALSE(form->GetHelpButt->Visible());
    form->Hide();

    auto rule = openMode(10);
    EXPECT_TRUE(rule->GetHelpButt->Visible());
    rule->Hide();

    // A mode number with no page: nothing but the frame; with no caption, no caption strip.
    auto none = openMode(25);
    EXPECT_TRUE(shownPanels(*none).isEmpty());
    // The caption changes after the window was set up, so ShowStepCaption is called by hand to
    // apply the empty text to the strip.
    none->setCaption(QString());
    none->ShowStepCaption();
    EXPECT_FALSE(none->StepPic->Visible());
    none->Hide();
}

TEST_F(WizardFrameTest, FinishOnActivateRunsFinishOnceAtTheNextActivation)
{
    auto form = openMode(0);
    form->WelcomeOpt(3)->setValue(true); // its Finish opens the connect page, which is cancelled
    form->FinishOnActivate = true;
    bool connectPage = false;
    // The answer must be registered before the window is shown again, because Finish opens its
    // modal page while the events of that activation run.
    driver::answerNextModal([&](QWidget* window) {
        connectPage = true;
        driver::click(static_cast<WizardForm*>(window)->CancelButt);
    });
    // openMode has already shown the window, so hiding and showing it is what brings a fresh
    // activation.
    form->Hide();
    form->Show();
    driver::runEvents();
    EXPECT_FALSE(form->FinishOnActivate);
    EXPECT_TRUE(connectPage) << "Finish ran";
    EXPECT_TRUE(form->isVisible()) << "a Finish that opened nothing keeps the window";
    form->Hide();
    // No answer is waiting for this second activation, so another run of Finish would open a page
    // that nobody answers, and that would turn up among the driver's problems.
    form->Show();
    driver::runEvents();
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "Finish ran once only";
    form->Hide();
}

// Three ways out are tried: the Cancel button, the close box, and Escape pressed while Finish has
// the key. An answer serves one modal window and is registered before the launcher is called,
// since that call returns only after the window has gone.
TEST_F(WizardFrameTest, TheLauncherAnswersFalseForCancelAndTheCloseBox)
{
    QString input;
    QString tag;
    driver::answerNextModal([](QWidget* w) { driver::click(static_cast<WizardForm*>(w)->CancelButt); });
    EXPECT_FALSE(suOpenWizardPage(0, input, tag));
    driver::answerNextModal([](QWidget* w) { w->close(); });
    EXPECT_FALSE(suOpenWizardPage(0, input, tag));
    driver::answerNextModal(
        [](QWidget* w) { driver::press(static_cast<WizardForm*>(w)->FinButt, Qt::Key_Escape); });
    EXPECT_FALSE(suOpenWizardPage(0, input, tag));
    EXPECT_FALSE(sharedWizard().isVisible());
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(WizardFrameTest, TheCloseBoxIsRefusedWhileCancelIsDisabled)
{
    auto form = openMode(0);
    form->CancelButt->setEnabled(false);
    QString message;
    // The answer to the message box is prepared before the close that raises it, and the text
    // shown is caught in message.
    answerMessage(&message);
    form->close();
    driver::runEvents();
    EXPECT_EQ(message, txGetText(3985, 0));
    EXPECT_TRUE(form->isVisible());
    // A refused close must leave the window loaded as well as visible, so that its state survives.
    EXPECT_TRUE(form->isLoaded());
    // The same call to close succeeds once Cancel is enabled, which shows that the button's state
    // alone decided the refusal.
    form->CancelButt->setEnabled(true);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->CancelButt->Tag(), QStringLiteral("1"));
}

// Page 5 lies between valid numbers and 42 lies beyond them; both must be refused with the number
// in the message and without leaving the wizard shown.
TEST_F(WizardFrameTest, UnknownPagesAreRefusedWithAMessage)
{
    const struct {
        int16_t page;
        const char* says;
    } cases[] = { { 5, "5" }, { 42, "42" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        QString input;
        QString tag;
        // Declared inside the loop so that the text of one case cannot satisfy the next.
        QString message;
        answerMessage(&message);
        EXPECT_FALSE(suOpenWizardPage(c.page, input, tag));
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message;
        EXPECT_FALSE(sharedWizard().isVisible());
    }
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// The calls nest: the first answer runs while the first wizard is open, registers a second answer
// and launches again. That inner launch returns when its window is cancelled, and only then is the
// outer one cancelled.
TEST_F(WizardFrameTest, AWizardOpenedFromAShownOneStandsOffAndTheNextReturnsToThePlace)
{
    QString input;
    QString tag;
    int32_t firstLeft = 0;
    int32_t nestedLeft = 0;
    int32_t nestedTop = 0;
    QPoint firstPlace;
    // Kept for comparing addresses after the launches; it is used as a window only inside the
    // inner answer.
    WizardForm* nestedWindow = nullptr;
    driver::answerNextModal([&](QWidget* w) {
        firstLeft = gSession.WizardLeft;
        firstPlace = w->pos();
        // Copied now, because the nested launch changes the place held in gSession.
        const int32_t firstTop = gSession.WizardTop;
        driver::answerNextModal([&](QWidget* inner) {
            nestedWindow = static_cast<WizardForm*>(inner);
            nestedLeft = gSession.WizardLeft;
            // Already a distance from the first window, whereas nestedLeft is a position and has
            // firstLeft taken off in the check below.
            nestedTop = gSession.WizardTop - firstTop;
            driver::click(nestedWindow->CancelButt);
        });
        QString innerInput;
        QString innerTag;
        EXPECT_FALSE(suOpenWizardPage(0, innerInput, innerTag));
        EXPECT_TRUE(w->isVisible()) << "the first window stays";
        EXPECT_EQ(w->pos(), firstPlace);
        driver::click(static_cast<WizardForm*>(w)->CancelButt);
    });
    EXPECT_FALSE(suOpenWizardPage(0, input, tag));
    EXPECT_NE(nestedWindow, &sharedWizard()) << "the nested wizard has a window of its own";
    EXPECT_EQ(nestedLeft - firstLeft, 400);
    EXPECT_EQ(nestedTop, 400);

    // A later launch opens at the first place again, so the shift of 400 does not add up from one
    // wizard to the next.
    driver::answerNextModal([&](QWidget* w) {
        EXPECT_EQ(w->pos(), firstPlace);
        driver::click(static_cast<WizardForm*>(w)->CancelButt);
    });
    EXPECT_FALSE(suOpenWizardPage(0, input, tag));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}
