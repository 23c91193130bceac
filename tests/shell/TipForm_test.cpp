// The tip window: its texts from the language file, Next Tip, OK and closing.
#include "shell/TipForm.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Loads the English texts before each test, as the tips and captions come from them.
struct TipFixture : ::testing::Test {
    void SetUp() override
    {
        // The globals come first because the next line builds its path from gProgram.appPath.
        suInitGlobals();
        ASSERT_TRUE(txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false));
    }
};

} // namespace

TEST_F(TipFixture, ShowsTheTipsOfTheLanguageFileAndNextGoesRound)
{
    const QStringList tips = tipTexts();
    // With fewer than two tips the Next button could not be seen to change anything.
    ASSERT_GE(tips.size(), 2);
    EXPECT_FALSE(tips.contains(txGetText(1730, 0))) << "the tips stop at their closing empty item";

    TipForm form;
    form.load();
    EXPECT_FALSE(form.OkButt->isVisibleTo(&form)) << "the buttons show at the activation";
    // Set before Show, so that the activation finds it; the buttons are still hidden up to here.
    form.actText->setText(QStringLiteral("go"));
    form.Show();
    driver::runEvents();
    EXPECT_EQ(form.Caption(), txGetText(1720, 0));
    EXPECT_EQ(form.NextButt->Caption(), txGetText(1720, 2));
    EXPECT_EQ(form.OkButt->Caption(), txGetText(3, 0));
    EXPECT_FALSE(form.TipPic->Picture().isNull()) << "the picture of the program folder";
    EXPECT_EQ(form.TipLab->Caption(), tips[0]);
    // Runs one click past the last tip to see the round close. With three tips the expected
    // indexes are 1, 2 and 0.
    for (int i = 1; i <= tips.size(); ++i) {
        driver::click(form.NextButt);
        EXPECT_EQ(form.TipLab->Caption(), tips[i % tips.size()]);
    }
    driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/tip.png"));
}

TEST_F(TipFixture, OkStoresTheCheckBoxAndHidesTheWindowLoaded)
{
    TipForm form;
    form.load();
    form.actText->setText(QStringLiteral("go"));
    for (const int16_t ticked : {1, 0}) {
        SCOPED_TRACE(ticked);
        form.Show();
        form.ShowTipsButt->setValue(ticked);
        // Starts from the opposite value, so the check below can pass only if the click on OK
        // stored the new one.
        gShowTipsNextTime = int16_t(1 - ticked);
        driver::click(form.OkButt);
        EXPECT_EQ(gShowTipsNextTime, ticked);
        EXPECT_FALSE(form.isVisible());
        // The window is only hidden, which lets the next pass show the same form again.
        EXPECT_TRUE(form.isLoaded());
    }
}

TEST_F(TipFixture, ClosingItWhileTheMainWindowIsShownUnloadsOnlyIt)
{
    MainForm& main = MainForm::load();
    main.Show();
    TipForm form;
    form.Show();
    driver::runEvents();
    form.close();
    // Lets the events that the close left waiting run before the state is checked.
    driver::runEvents();
    EXPECT_FALSE(form.isLoaded());
    // Closing the tip window must not take the main window with it.
    EXPECT_TRUE(main.isVisible());
}
