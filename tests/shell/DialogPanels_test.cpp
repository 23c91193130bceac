/*
 * Checks the helpers that lay out and paint dialog pages by calling them on a small dialog and
 * reading back sizes, colours, captions and single pixels. Panel colours travel through
 * gDialogsState.panelColorsPar, a parameter text keyed by panel handle: placing or theming a panel
 * records its colour there, and headers and controls on that panel look it up later. A panel
 * therefore has to be placed or themed before the things on it are coloured. Positions are in
 * twips, 15 to a pixel, which is why the pixel checks multiply by 15.
 */
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/PanelColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"

#include "dialogs/DialogsState.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Packs red into the lowest byte, then green, then blue: rgb(1, 2, 3) is 1 + 512 + 196608 =
// 197121. Arguments must stay within 0 to 255, or they spill into the next channel.
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// A dialog with a tab strip, a page panel inside it and controls on it.
struct PanelDialog {
    // Members are built in the order declared, so the form has to stand before its children and
    // the panel before the controls placed on it.
    ui::Form form;
    ui::TabStrip* tabs = new ui::TabStrip(&form);
    // The panel is a child of the form, not of the tab strip, so its position counts from the
    // form's corner.
    ui::PictureBox* panel = new ui::PictureBox(&form);
    ui::PictureBox* header = new ui::PictureBox(panel);
    ui::PictureBox* framedHeader = new ui::PictureBox(panel);
    ui::PictureBox* plainHeader = new ui::PictureBox(&form);
    ui::PictureBox* swatch = new ui::PictureBox(panel);
    ui::CheckBox* check = new ui::CheckBox(panel);
    ui::Label* label = new ui::Label(panel);
    ui::PictureBox* sideBar = new ui::PictureBox(&form);

    // All sizes are twips: the form of 7200 by 5400 is 480 by 360 pixels.
    PanelDialog()
    {
        form.setObjectName("OptionsForm");
        form.Move(0, 0, 7200, 5400);
        tabs->Move(120, 120, 6000, 4500);
        plainHeader->Move(120, 4700, 6000, 300);
        header->Move(200, 100, 5300, 300);
        framedHeader->Move(200, 500, 5300, 1500);
        swatch->Move(400, 2300, 900, 300);
        check->Move(400, 2800, 2500, 300);
        label->Move(400, 3200, 2500, 300);
        sideBar->Move(6300, 120, 600, 3000);
    }
};

// Loads a text file holding the single text 848, so the caption a button takes is known. The texts
// are global, so a test that calls this has to call resetTexts at its end.
void loadTexts()
{
    const QString path = korva::testing::tempPath("main_eng.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[lang English]\n00848  Icon\n");
    file.close();
    ASSERT_TRUE(txLoadTextFile(path, false));
}

} // namespace

TEST(DialogPanels, TabPanelSitsInsideItsStripAndRecordsItsColour)
{
    PanelDialog d;
    // The expected values follow from the strip at 120, 120 sized 6000 by 4500: left 120 + 30, top
    // 120 + 330, width 6000 - 90 and height 4500 - 395 = 4105 before rounding.
    glPlaceTabPanel(*d.panel, *d.tabs);
    EXPECT_EQ(d.panel->Left(), 150);
    EXPECT_EQ(d.panel->Top(), 450);
    EXPECT_EQ(d.panel->Width(), 5910);
    // Controls lie on whole pixels: 4105 twips are 273.7 pixels, shown as 274 (4110 twips).
    EXPECT_EQ(d.panel->Height(), 4110);
    EXPECT_EQ(d.panel->BorderStyle(), 0);
    EXPECT_EQ(d.panel->BackColor(), winPanelBackColor());
    EXPECT_EQ(
        ParGet(gDialogsState.panelColorsPar, panelHandle(d.panel)), QString::number(winPanelBackColor()));

    d.tabs->setHeight(300); // lower than 395 twips
    // 300 - 395 would be -95; the height stops at 0 instead of going negative.
    glPlaceTabPanel(*d.panel, *d.tabs);
    EXPECT_EQ(d.panel->Height(), 0);
}

TEST(DialogPanels, ControlsOnAPanelTakeItsColourLabelsOnlyTheirCaption)
{
    PanelDialog d;
    d.panel->setBackColor(rgb(200, 220, 240));
    // Writes the record by hand, in the decimal form glPlaceTabPanel leaves, so this test depends
    // on the lookup alone.
    ParSet(gDialogsState.panelColorsPar, panelHandle(d.panel), QString::number(rgb(200, 220, 240)));
    // Kept before the call, since the label must end with whatever colour it started with.
    const int32_t labelColor = d.label->BackColor();

    glSetCaptionOnPanel(*d.check, "Keep a copy");
    glSetCaptionOnPanel(*d.label, "Folder");
    EXPECT_EQ(d.check->Caption(), "Keep a copy");
    EXPECT_EQ(d.check->BackColor(), rgb(200, 220, 240));
    EXPECT_EQ(d.label->Caption(), "Folder");
    EXPECT_EQ(d.label->BackColor(), labelColor);

    // A recorded black is no colour.
    ParSet(gDialogsState.panelColorsPar, panelHandle(d.panel), "0");
    // The check box still has the panel's colour from the first part, so it gets a different one;
    // only then does an unchanged colour prove that the recorded 0 was passed over.
    d.check->setBackColor(rgb(1, 2, 3));
    glSetCaptionOnPanel(*d.check, "Other");
    EXPECT_EQ(d.check->BackColor(), rgb(1, 2, 3));
}

TEST(DialogPanels, HeaderOnTheFormKeepsItsColourAndRecordsNothing)
{
    PanelDialog d;
    d.plainHeader->setBackColor(rgb(250, 240, 230));
    SetSeparator(*d.plainHeader, QString(), false, true, false, QString(), 0);
    EXPECT_EQ(d.plainHeader->BackColor(), rgb(250, 240, 230));
    // The record must be empty here, so this also relies on no earlier entry being left in the
    // shared state.
    EXPECT_EQ(gDialogsState.panelColorsPar, QString());

    // No caption, no icon: the etched line lies 5 pixels down from the left edge.
    const int32_t shadow = ui::resolveColor(ui::sys::ButtonShadow);
    const int32_t light = ui::resolveColor(ui::sys::Highlight3D);
    // Three neighbouring pixel rows pin the line down: row 4 is still background, row 5 the dark
    // half and row 6 the light half. A shift by one pixel would fail.
    EXPECT_EQ(d.plainHeader->Point(0, 5 * 15), shadow);
    EXPECT_EQ(d.plainHeader->Point(0, 6 * 15), light);
    EXPECT_EQ(d.plainHeader->Point(0, 4 * 15), rgb(250, 240, 230));
}

TEST(DialogPanels, HeaderInAPanelTakesAndPassesOnThePanelColour)
{
    PanelDialog d;
    glSetThemePanel(*d.panel);
    // A colour unlike the panel's, so that taking over the panel colour can be seen. The header's
    // own entry is checked too, because controls placed on the header look the colour up under its
    // handle.
    d.header->setBackColor(rgb(9, 9, 9));
    SetSeparator(*d.header, "General", false, false, false, "arsel", 0);
    EXPECT_EQ(d.header->BackColor(), winPanelBackColor());
    EXPECT_EQ(
        ParGet(gDialogsState.panelColorsPar, panelHandle(d.header)), QString::number(winPanelBackColor()));
}

TEST(DialogPanels, IconAdvanceAndFrame)
{
    const struct {
        const char* icon;
        bool framed;
        // The pixel column where the etched line begins once the icon has taken its room. The
        // frame moves it by 5: "arsel" starts at 14 plain and at 19 framed.
        int lineStartPx;
    } cases[] = {{"arsel", false, 14}, {"down", false, 18}, {"arsel", true, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.icon << (c.framed ? " framed" : ""));
        // A new dialog for each case keeps the drawing of the case before out of the pixels read.
        PanelDialog d;
        SetSeparator(*d.plainHeader, QString(), false, false, c.framed, c.icon, 0);
        const int32_t shadow = ui::resolveColor(ui::sys::ButtonShadow);
        EXPECT_EQ(d.plainHeader->Point(c.lineStartPx * 15, 5 * 15), shadow);
        // The column just before must not be dark, so the line begins exactly there and not
        // earlier.
        EXPECT_NE(d.plainHeader->Point((c.lineStartPx - 1) * 15, 5 * 15), shadow);
    }
}

TEST(DialogPanels, ColourSwatchIsFramedBlackThenWhite)
{
    PanelDialog d;
    glDrawColorBox(*d.swatch, rgb(30, 160, 90), false);
    // Reads down the diagonal from the corner: pixel 0 is the black frame, pixel 1 the white one
    // and pixel 2 the colour itself.
    EXPECT_EQ(d.swatch->Point(0, 0), 0);
    EXPECT_EQ(d.swatch->Point(15, 15), rgb(255, 255, 255));
    EXPECT_EQ(d.swatch->Point(30, 30), rgb(30, 160, 90));
    // The arrow sits 14 pixels left of the right edge, around the middle.
    const int widthPx = int(d.swatch->ScaleWidth() / 15);
    const int heightPx = int(d.swatch->ScaleHeight() / 15);
    // The sample lies inside the arrow, 10 pixels from the right edge and 2 above the middle. With
    // a scale of 60 by 20 pixels that is the point 50, 8.
    EXPECT_EQ(d.swatch->Point((widthPx - 10) * 15, (heightPx / 2 - 2) * 15), 0);
}

TEST(DialogPanels, ShadedRightEdge)
{
    PanelDialog d;
    d.sideBar->setBackColor(rgb(100, 100, 100));
    glShadeRightEdge(*d.sideBar);
    const int widthPx = int(d.sideBar->ScaleWidth() / 15);
    // From left to right, the last five columns differ from the base grey of 100 by +10, +20, -40,
    // -20 and -10, so the shades come from the panel's own colour.
    const int32_t expected[] = {rgb(110, 110, 110), rgb(120, 120, 120), rgb(60, 60, 60), rgb(80, 80, 80),
        rgb(90, 90, 90)};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.sideBar->Point((widthPx - 5 + i) * 15, 300), expected[i]);
    }
    // The sixth column from the right keeps the base colour: the shading is exactly five pixels
    // wide.
    EXPECT_EQ(d.sideBar->Point((widthPx - 6) * 15, 300), rgb(100, 100, 100));
}

TEST(DialogPanels, WideIconButtonsShowTheIconCaption)
{
    loadTexts();
    ui::Form form;
    // Sizes lie on whole pixels of 15 twips: 30 high, 60 wide is exactly twice as wide, 75 more.
    const struct {
        // The height is 30, so 60 is exactly twice as wide and keeps "Add", while 75 is more than
        // twice and takes text 848, "Icon". The limit itself does not count as wide.
        double width;
        const char* caption;
    } cases[] = {{60, "Add"}, {75, "Icon"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto* button = new ui::Button(&form);
        button->setCaption("Add");
        button->Move(0, 0, c.width, 30);
        glSetButtonIcon(*button, "arsel");
        EXPECT_EQ(button->Caption(), c.caption);
        EXPECT_FALSE(button->icon().isNull());
        // An empty icon name takes the icon away again.
        glSetButtonIcon(*button, "");
        EXPECT_TRUE(button->icon().isNull());
    }
    // Puts the global texts back, so the one-line text file does not reach later tests.
    resetTexts();
}

TEST(DialogPanels, ScreenshotOfAnOptionsPage)
{
    PanelDialog d;
    d.form.setCaption("Options");
    d.tabs->AddTab("General");
    d.tabs->AddTab("Backup");
    // Comes before the headers and the check box, which take their colour from what this call
    // records for the panel.
    glPlaceTabPanel(*d.panel, *d.tabs);
    d.form.Show();
    SetSeparator(*d.header, "Saving", false, false, false, "arsel", 0);
    SetSeparator(*d.framedHeader, "Backup copies", false, false, true, "arsel", rgb(0, 0, 128));
    SetSeparator(*d.plainHeader, "Without icon", false, true, false, QString(), 0);
    glDrawColorBox(*d.swatch, rgb(30, 160, 90), false);
    glSetCaptionOnPanel(*d.check, "Keep a backup copy");
    d.label->setBackStyle(0); // as the dialogs set their labels on panels
    glSetCaptionOnPanel(*d.label, "Colour of new folders:");
    d.label->Move(1400, 2330, 2500, 300);
    d.sideBar->setBorderStyle(0);
    d.sideBar->setBackColor(rgb(210, 210, 220));
    // The shades are computed from the background, so the colour has to be set before this call.
    glShadeRightEdge(*d.sideBar);
    d.sideBar->setHeight(3000);
    const QString shot = driver::screenshot(&d.form, QCoreApplication::applicationDirPath() + "/screenshots/dialog-panels.png");
    // Only the existence of the picture is checked; how the page looks is left to whoever opens
    // it.
    EXPECT_TRUE(QFile::exists(shot));
}
