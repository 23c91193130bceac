/*
 * Tests the intro window in its two modes and the drawing of its logo. As a splash it is shown and
 * control returns at once, so the test looks at it directly and hides it; as an about box it is
 * modal, so the checks run in a handler set up beforehand. The tests reach the window through
 * introForm(), and gDialogsState carries the edition text that it draws.
 */
#include "dialogs/IntroForm.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/DialogsState.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

using namespace korva;

namespace {

struct IntroFixture : ::testing::Test {
    void SetUp() override
    {
        // The language code is set after the globals are reset and before the texts are loaded,
        // because loading picks the file by that code.
        suInitGlobals();
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        // Emptied so that the splash test can tell that showing the window fills it in.
        gDialogsState.editionText.clear();
    }
};

} // namespace

TEST_F(IntroFixture, SplashHasNoButtonAndShowsLoading)
{
    MainForm::load(); // loaded at start-up, not shown yet
    suShowIntroForm(introModeSplash, true);
    IntroForm& form = introForm();
    // Lets Qt handle the pending show and paint events before the window is examined.
    ui::testing::runEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool)) << "no entry in the task bar";
    const QPoint offset = form.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    // The centres of rectangles are whole pixels, so rounding may put them slightly apart.
    EXPECT_LE(offset.manhattanLength(), 2) << "centred on the screen";
    EXPECT_FALSE(form.OkButt->Visible());
    EXPECT_TRUE(form.LoadingLab->Visible());
    EXPECT_EQ(form.Label3->Caption(), QStringLiteral("Quorvane Inventory"));
    EXPECT_EQ(form.BuildLab->Caption(), QStringLiteral("#05693"));
    EXPECT_EQ(gDialogsState.editionText, QStringLiteral("Inventory Edition"));
    const QString shot = ui::testing::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/splash.png"));
    EXPECT_FALSE(QImage(shot).isNull());
    // The splash has no button to close it, so the test has to take it down.
    form.Hide();
}

TEST_F(IntroFixture, AboutBoxHasTheHideButtonAndNoLoadingLine)
{
    QString shot;
    ui::testing::answerNextModal([&shot](QWidget* window) {
        auto* form = static_cast<IntroForm*>(window);
        EXPECT_TRUE(form->OkButt->Visible());
        EXPECT_FALSE(form->LoadingLab->Visible());
        EXPECT_EQ(form->OkButt->Caption(), QStringLiteral("Hide"));
        shot = ui::testing::screenshot(window, QStringLiteral(KORVA_SCREENSHOT_DIR "/about.png"));
        // Ends the modal call below; without the click it would keep waiting.
        ui::testing::click(form->OkButt);
    });
    suShowIntroForm(introModeAbout, false);
    EXPECT_FALSE(introForm().isVisible());
    // The path stays empty if the handler never ran, and an empty path gives a null image, so this
    // also proves that the box was shown.
    EXPECT_FALSE(QImage(shot).isNull());
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(IntroFixture, LogoIsStretchedAndTheEditionLabelContrastsWithIt)
{
    IntroForm& form = introForm();
    const struct {
        QColor logo;
        // A dark logo needs a white label, a light one a black label.
        QColor label;
    } cases[] = {{QColor(20, 30, 60), Qt::white}, {QColor(230, 230, 200), Qt::black}};
    for (const auto& c : cases) {
        QImage logo(40, 10, QImage::Format_RGB32);  // far smaller than the window
        logo.fill(c.logo);
        form.BackPic->setPicture(logo);
        gDialogsState.editionText = QStringLiteral("WWWWWWWW");
        // Draws the surface anew, so picture and edition text must be set before it.
        form.InitMode();
        const QImage& surface = form.Surface();
        ASSERT_EQ(surface.size(), form.size());
        // The last pixel lies far outside a 40 by 10 picture and has the logo's colour only if it
        // was stretched over the whole window.
        EXPECT_EQ(surface.pixelColor(surface.width() - 1, surface.height() - 1), c.logo);
        // Somewhere in the label's line near the right edge the text colour shows.
        bool found = false;
        // Searches the last 60 columns in rows 15 to 29. One pixel of the exact colour is enough,
        // since smoothed letter edges blend with the logo.
        for (int x = surface.width() - 60; x < surface.width() && !found; ++x)
            for (int y = 15; y < 30 && !found; ++y)
                found = surface.pixelColor(x, y) == c.label;
        EXPECT_TRUE(found);
    }
}
