// The form-page tab strip on the main window: layout, drawing, the hot tab and clicks.
#include "mainwindow/OpenWindowFixture.h"

#include "base/Program.h"
#include "common/Colors.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RecordData.h"

#include <QCursor>
#include <QDir>

#include <cmath>

using namespace korva;

namespace {

// The tests read and write the layout arrays at this index, and SetUp gives the same number to the
// window, so the strip draws the definition that setSheets fills.
constexpr int16_t formIndex = 200;

// Runs on an open main window. A test calls setSheets, which fills the form definition and draws
// the strip, then compares the layout in gFormsState with pixels read back from the strip, or
// sends pointer events and reads FormFormPart and the strip's tag.
class FormTabs : public korva::testing::OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        form->show();
        // Widths are set in twips: 900 pixels at 15 twips a pixel would be 13500.
        form->BackPic->setWidth(900 * gProgram.twipsPerPixelX);
        formWindowState(form).FormFormI = formIndex;
        formWindowState(form).FormFormPart = 0;
        // The tag carries the hot tab from one pointer move to the next, so each test starts with
        // none recorded.
        form->FormsSwitch->setTag(QString());
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    }

    void setSheets(const QStringList& names)
    {
        FormDef& f = formAt(formIndex);
        f.Sheets.clear();
        // The first field of a sheet counts from 1, while tabs are indexed from 0: three names get
        // 1, 2 and 3.
        for (int i = 0; i < names.size(); ++i)
            f.Sheets.push_back(FormSheet{i + 1, names[i], QString()});
        // The count is held beside the list, so both have to change together.
        f.SheetCount = int16_t(names.size());
        // The canvas's layout places the strip; here it stays at the top, the canvas's width.
        form->BackPic->show();
        form->BackPic->raise();
        form->FormsSwitch->show();
        form->FormsSwitch->raise();
        form->FormsSwitch->Move(0, 0, 900 * gProgram.twipsPerPixelX, 25 * gProgram.twipsPerPixelY);
        // The layout helpers below are meaningful only after this call, once the strip is drawn
        // for the new sheets.
        pvDrawFormTabs(form, gDatabase.curRecord);
    }

    // The entry one past the last tab is valid too: with three tabs, left(3) is where a fourth
    // would begin.
    int16_t left(int part) const { return gFormsState.tabLeft[formIndex][size_t(part)]; }
    int16_t width(int part) const { return gFormsState.tabWidth[formIndex][size_t(part)]; }
    // Row 14 lies well inside the tabs; rows 2 and 3 already count as above them.
    QPoint middle(int part) const { return {left(part) + width(part) / 2, 14}; }
    int32_t pixel(int x, int y) const { return form->FormsSwitch->Point(x, y); }
};

TEST_F(FormTabs, OneTabPerSheetInOrderWithTheActiveTabRaisedAndWhiteAtTheTop)
{
    setSheets({QStringLiteral("General"), QStringLiteral("Details"), QStringLiteral("Notes")});
    ui::PictureBox& strip = *form->FormsSwitch;
    EXPECT_EQ(gFormsState.tabScale[formIndex], 1.0);
    EXPECT_EQ(left(0), 0);
    for (int i = 0; i < 3; ++i) {
        const QString name = formAt(formIndex).Sheets[size_t(i)].Name;
        EXPECT_TRUE(gFormsState.tabShown[formIndex][size_t(i)]);
        // A text 40 pixels wide gives a tab of 60.
        EXPECT_EQ(width(i), int(std::nearbyint(strip.TextWidth(name) + 20))) << i;
        // One pixel separates neighbours, so a 60 pixel tab at 0 puts the next at 61. The last
        // round checks the entry past the final tab.
        EXPECT_EQ(left(i + 1), left(i) + width(i) + 1) << i;
    }
    // This corner lies above the tabs and shows the strip's own colour, from which the other
    // expected colours are derived.
    const int32_t face = pixel(0, 0);
    EXPECT_EQ(pixel(left(0) + 4, 4), glTintColor(face, 100)) << "the active tab's top line";
    EXPECT_EQ(pixel(left(1) + 4, 6), glShiftColor(face, -10)) << "an inactive tab's face";
    // Rows 23 and 24 are the last two of the 25 pixel strip; 30 pixels past the last tab they
    // still show the two bottom lines.
    EXPECT_EQ(pixel(left(2) + width(2) + 30, 23), glShiftColor(face, -30));
    EXPECT_EQ(pixel(left(2) + width(2) + 30, 24), glShiftColor(face, -60));
    EXPECT_EQ(pixel(left(2) + width(2) + 30, 10), face) << "the strip past the tabs stays empty";

    ui::testing::screenshot(form->FormsSwitch, QStringLiteral(KORVA_SCREENSHOT_DIR "/form_tabs.png"));
}

TEST_F(FormTabs, AFormWithoutSheetsDrawsNothingAndIgnoresThePointer)
{
    setSheets({});
    // There is no tab to take a middle from, so a fixed point at tab height is used.
    ui::testing::mouseDown(form->FormsSwitch, {10, 14});
    ui::testing::mouseUp(form->FormsSwitch, {10, 14});
    // Still empty rather than "-1": without sheets the pointer leaves the tag alone.
    EXPECT_EQ(form->FormsSwitch->Tag(), QString());
    EXPECT_EQ(formWindowState(form).FormFormPart, 0);
}

TEST_F(FormTabs, AClickShowsThePageOfTheTabAndItsTabBecomesTheActiveOne)
{
    setSheets({QStringLiteral("General"), QStringLiteral("Details"), QStringLiteral("Notes")});
    const int32_t face = pixel(0, 0);
    ui::testing::click(form->FormsSwitch, middle(2));
    EXPECT_EQ(formWindowState(form).FormFormPart, 2);
    // The test doesn't redraw the strip itself, so these colours also show that the click did.
    EXPECT_EQ(pixel(left(2) + 4, 4), glTintColor(face, 100));
    EXPECT_EQ(pixel(left(0) + 4, 6), glShiftColor(face, -10));

    ui::testing::click(form->FormsSwitch, middle(2)); // the active tab again
    EXPECT_EQ(formWindowState(form).FormFormPart, 2);
    ui::testing::click(form->FormsSwitch, {left(3) + 40, 14}); // past the last tab
    EXPECT_EQ(formWindowState(form).FormFormPart, 2);
    // Aimed at the first tab's column, so a click judged by its x alone would switch to page 0 and
    // be noticed.
    ui::testing::click(form->FormsSwitch, {middle(0).x(), 2}); // above the tabs
    EXPECT_EQ(formWindowState(form).FormFormPart, 2);
}

TEST_F(FormTabs, TheHotTabFollowsThePointerAndClearsWhenItLeavesTheStrip)
{
    setSheets({QStringLiteral("General"), QStringLiteral("Details")});
    ui::PictureBox& strip = *form->FormsSwitch;
    // The timer clears the hot tab as well, and a tick between a move and its check could change
    // the tag.
    form->pvTimer->setEnabled(false);
    ui::testing::mouseMoveTo(&strip, middle(1));
    EXPECT_EQ(strip.Tag(), QStringLiteral("1"));
    EXPECT_EQ(strip.toolTip(), QString()) << "names that fit need no tool tip";
    // The column is still that of tab 1, so the height alone makes the difference.
    ui::testing::mouseMoveTo(&strip, {middle(1).x(), 3});
    EXPECT_EQ(strip.Tag(), QStringLiteral("-1"));
    ui::testing::mouseMoveTo(&strip, middle(0));
    EXPECT_EQ(strip.Tag(), QStringLiteral("0"));
    EXPECT_EQ(formWindowState(form).FormFormPart, 0) << "moving never switches the page";

    // The pointer leaves the strip: the main window's timer clears the hot tab.
    QCursor::setPos(strip.mapToGlobal(QPoint(middle(0).x(), 300)));
    // Started after the cursor has been placed far below the strip. The tag is "0" at this point,
    // so a "-1" has to come from the timer.
    form->pvTimer->setEnabled(true);
    EXPECT_TRUE(ui::testing::waitFor([&] { return strip.Tag() == QStringLiteral("-1"); }));
}

TEST_F(FormTabs, AHotTabOfAFormWithFewerPartsIsForgottenWithoutDrawing)
{
    setSheets({QStringLiteral("General"), QStringLiteral("Details")});
    form->pvTimer->setEnabled(false);
    // This form has tabs 0 and 1, so a remembered 7 would reach past its sheets if it were used as
    // an index.
    form->FormsSwitch->setTag(QStringLiteral("7"));
    ui::testing::mouseMoveTo(form->FormsSwitch, {1, 1});
    EXPECT_EQ(form->FormsSwitch->Tag(), QStringLiteral("-1"));
    form->FormsSwitch->setTag(QStringLiteral("7"));
    // The first move ended on no tab; this one goes from the stale index straight to a real tab.
    ui::testing::mouseMoveTo(form->FormsSwitch, middle(1));
    EXPECT_EQ(form->FormsSwitch->Tag(), QStringLiteral("1"));
}

TEST_F(FormTabs, TabsTooWideForTheCanvasAreNarrowedAndShowTheirNamesAsToolTips)
{
    // Set before the strip is drawn, because the scale comes from the canvas. The strip itself
    // stays 900 pixels wide.
    form->BackPic->setWidth(300 * gProgram.twipsPerPixelX);
    const QString longName = QStringLiteral("A very long page name that cannot fit");
    setSheets({longName, QStringLiteral("Another rather long page name"), QStringLiteral("Third page with a name")});
    const double scale = gFormsState.tabScale[formIndex];
    EXPECT_LT(scale, 1.0);
    // Taking off the three one-pixel gaps leaves the sum of the widths. The limit keeps 150 twips
    // free: at 15 twips a pixel, 300 - 10 = 290.
    EXPECT_LE(left(3) - 3, 300 - 150 / gProgram.twipsPerPixelX);
    // Padding is scaled along with the text: at a scale of 0.5, a text of 200 pixels gives (200 +
    // 20) / 2 = 110.
    EXPECT_EQ(width(0), int(std::nearbyint(scale * (form->FormsSwitch->TextWidth(longName) + 20))));

    form->pvTimer->setEnabled(false);
    // Starts above the tabs, so the next move enters the first tab from outside.
    ui::testing::mouseMoveTo(form->FormsSwitch, {1, 1});
    ui::testing::mouseMoveTo(form->FormsSwitch, middle(0));
    EXPECT_EQ(form->FormsSwitch->toolTip(), longName);
    ui::testing::mouseMoveTo(form->FormsSwitch, {middle(0).x(), 2});
    EXPECT_EQ(form->FormsSwitch->toolTip(), QString());

    ui::testing::screenshot(form->FormsSwitch, QStringLiteral(KORVA_SCREENSHOT_DIR "/form_tabs_narrowed.png"));
}

TEST_F(FormTabs, AFormLaidOutToTheWindowColoursItsTabsButNotTheEmptyStrip)
{
    FormDef& f = formAt(formIndex);
    // The tabs take the form's BackColor in this size mode as long as the form isn't transparent.
    f.SizeMode = 2;
    f.Transparent = 0;
    f.BackColor = 0xC0E0F0;
    setSheets({QStringLiteral("General"), QStringLiteral("Details")});
    EXPECT_EQ(pixel(left(0) + 2, 12), 0xC0E0F0) << "the active tab's face";
    EXPECT_EQ(pixel(left(1) + 4, 6), glShiftColor(0xC0E0F0, -10));
    EXPECT_NE(pixel(left(2) + 40, 10), 0xC0E0F0);

    f.Transparent = 1;
    // Changing the definition draws nothing by itself. SizeMode is still 2 here, so Transparent
    // alone brings back the strip's colour.
    pvDrawFormTabs(form, gDatabase.curRecord);
    EXPECT_EQ(pixel(left(1) + 4, 6), glShiftColor(pixel(0, 0), -10));
    // The definition was changed through a reference, so the settings are put back on it directly.
    f.SizeMode = 0;
    f.Transparent = 0;
}

} // namespace
