// Where the items of a bar stand, and the three looks drawn into the bar's sheet.
#include "mainwindow/UserButtonBars.h"

#include "BarFixture.h"
#include "common/Colors.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/UserButtonBarPointer.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/MenuImages.h"
#include "store/ToolbarText.h"
#include "support/QStringPrinting.h"

#include <QImage>

#include <vector>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// A caption is ten pixels a letter; an arrow adds 9 and every button 1 pixel of spacing.
int32_t stubWidth(const ToolbarButton& item, bool dropDown)
{
    // "ab" gives 2 * 10 + 1 = 21 pixels, or 30 with the arrow; the expected widths in the tables
    // below are built from these numbers.
    return px(int(item.Caption.size()) * 10 + (dropDown ? 9 : 0) + 1);
}

// Stands in for the real check of rights: an item is hidden as soon as its Params mention groups
// at all, whatever the value.
bool shownToGroup1(const ToolbarButton& item) { return !item.Params.contains(QStringLiteral("groups")); }

// Both the visibility and the width come in as functions, so the placing can be tested without a
// window or a font.
BarLayout layoutOf(const ToolbarDef& def) { return layoutBarItems(def, shownToGroup1, stubWidth); }

// What one button on the bar should get. The slot is its index in the definition, so hidden items,
// separators and drop-down items leave gaps in the numbering.
struct Placed {
    int slot;
    int32_t x;
    int32_t width;
    int16_t dropDown;
};

TEST(UserButtonBarLayout, PlacesButtonsSeparatorsAndDropDowns)
{
    const ToolbarButton a = barItem(QStringLiteral("ab"));
    const ToolbarButton sep = barItem({}, 2);
    const ToolbarButton drop = barItem(QStringLiteral("menu item"), 1);
    const ToolbarButton hidden = hiddenItem(QStringLiteral("secret"));
    ToolbarDef lastHasNoDropDown = barOf({a, a});
    lastHasNoDropDown.Buttons[2] = drop; // beyond the count: not a drop-down of the last button
    const struct {
        const char* name;
        ToolbarDef def;
        std::vector<Placed> buttons;
        std::vector<int32_t> separators;
    } cases[] = {
        {"the first button stands one pixel in, the next right after it", barOf({a, a}),
            {{0, px(1), px(21), 0}, {1, px(22), px(21), 0}}, {}},
        {"a hidden item takes no room", barOf({a, hidden, a}), {{0, px(1), px(21), 0}, {2, px(22), px(21), 0}}, {}},
        {"two separators add 14 pixels, their lines 3 and 10 pixels right of the button", barOf({a, sep, sep, a}),
            {{0, px(1), px(21), 0}, {3, px(36), px(21), 0}}, {px(25), px(32)}},
        {"a button before a drop-down item gets the arrow, also when the item is hidden",
            barOf({a, hiddenItem(QStringLiteral("x"), 1), a}), {{0, px(1), px(30), 1}, {2, px(31), px(21), 0}}, {}},
        {"drop-down items and the separators between them take no room",
            barOf({a, drop, sep, drop, a}), {{0, px(1), px(30), 1}, {4, px(31), px(21), 0}}, {}},
        {"the last button has no drop-down even when a drop-down item follows beyond the count",
            lastHasNoDropDown, {{0, px(1), px(21), 0}, {1, px(22), px(21), 0}}, {}},
        {"a button in a later slot starts at the bar's edge when the slots before are hidden",
            barOf({hidden, a}), {{1, 0, px(21), 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BarLayout layout = layoutOf(c.def);
        EXPECT_TRUE(layout.anyButton);
        EXPECT_EQ(layout.separators, c.separators);
        int onBar = 0;
        // Slots that are not on the bar keep a width of 0. Counting the others catches a button
        // that was placed although the case does not list it.
        for (int slot = 0; slot < toolbarButtonSlots; ++slot)
            onBar += layout.rects[size_t(slot)].Width > 0 ? 1 : 0;
        EXPECT_EQ(onBar, int(c.buttons.size()));
        for (const Placed& p : c.buttons) {
            SCOPED_TRACE(p.slot);
            const BarButtonRect& r = layout.rects[size_t(p.slot)];
            EXPECT_EQ(r.X, p.x);
            EXPECT_EQ(r.Width, p.width);
            EXPECT_EQ(r.DropDown, p.dropDown);
        }
    }
}

TEST(UserButtonBarLayout, BarsWithoutAButtonShowNothing)
{
    // Separators and drop-down items do not count as buttons: without an ordinary visible item in
    // front of them there is nothing to show.
    const struct {
        const char* name;
        ToolbarDef def;
    } cases[] = {
        {"no items", ToolbarDef{}},
        {"only separators", barOf({barItem({}, 2), barItem({}, 2)})},
        {"only items hidden from the group", barOf({hiddenItem(QStringLiteral("a")), hiddenItem(QStringLiteral("b"))})},
        {"only drop-down items", barOf({barItem(QStringLiteral("a"), 1)})},
        {"a count below zero", [] {
             ToolbarDef def = barOf({barItem(QStringLiteral("a"))});
             // A negative count is treated like an empty bar, although slot 0 holds a valid
             // button.
             def.ButtonCount = -4;
             return def;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(layoutOf(c.def).anyButton);
    }
}

TEST(UserButtonBarLayout, ACountBeyondTheSlotsAndARowBeyondTheLimitStopSafely)
{
    ToolbarDef full;
    full.ButtonCount = 5000; // damaged: more than the bar holds
    // Every slot gets a wide button, so neither the count nor an empty slot ends the row before
    // the width limit does.
    for (ToolbarButton& item : full.Buttons)
        item = barItem(QString(40, QLatin1Char('w')));
    const BarLayout layout = layoutOf(full);
    ASSERT_TRUE(layout.anyButton);
    // 401 pixels a button: eleven fit within the limit, the twelfth ends the row.
    for (int slot = 0; slot < toolbarButtonSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(layout.rects[size_t(slot)].Width > 0, slot < 11);
    }
    // The first button starts at pixel 1, so the eleventh ends at 1 + 11 * 401 = 4412 pixels. A
    // twelfth would end at 4813, past the limit.
    EXPECT_LE(layout.rects[10].X + layout.rects[10].Width, barRowLimit);
}

struct DrawnBars : BarFixture {
    void SetUp() override
    {
        BarFixture::SetUp();
        // One solid colour, so a single pixel is enough to tell whether the icon covers a place.
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        addMenuImage(QStringLiteral("red"), red);
    }
    // The sheet is a separate picture that holds the three looks of the bar below one another.
    // What the user sees is ubPic, which shows parts of it.
    QImage sheet(int bar) { return form->ubBackPic(int16_t(bar))->Image(); }
};

TEST_F(DrawnBars, WidthsComeFromIconCaptionAndArrow)
{
    ToolbarButton iconOnly = barItem({});
    iconOnly.IconKey = QStringLiteral("red");
    ToolbarButton missingIcon = iconOnly;
    missingIcon.IconKey = QStringLiteral("no such icon");
    const ToolbarButton bare = barItem({});
    const ToolbarButton captioned = barItem(QStringLiteral("Mail"));
    // The expected widths follow from the parts: 22 pixels for an icon alone, 1 for a button with
    // nothing on it, the text plus 6 for a caption alone. The second bare button is followed by a
    // drop-down item, so it gets 1 + 9 = 10.
    showBar(0, barOf({iconOnly, missingIcon, bare, captioned, bare, barItem(QStringLiteral("x"), 1)}));

    const BarButtonRects& r = gMainWindowState.barButtonRects[0];
    EXPECT_EQ(r[0].Width, px(22));
    EXPECT_EQ(r[1].Width, px(22)) << "a missing icon still takes its place, with the no-icon picture";
    // Laying out the bar has entered the missing key among the images, so it is found from now on.
    EXPECT_TRUE(menuImageExists(QStringLiteral("no such icon")));
    EXPECT_EQ(r[2].Width, px(1));
    // Measured on the picture the caption is drawn on, since the result depends on its font. The
    // fraction is cut off below to whole twips.
    const double textWidth = form->ubBackPic(0)->TextWidth(QStringLiteral("Mail"));
    EXPECT_EQ(r[3].Width, int32_t(textWidth + px(6)));
    EXPECT_EQ(r[4].Width, px(10));
    EXPECT_EQ(userButtonBarHeight(0), px(35));
    EXPECT_EQ(gMainWindowState.barRowHeight[0], px(35));
    EXPECT_TRUE(form->ubPic(0)->Visible());
}

TEST_F(DrawnBars, AnEmptyBarGetsNoHeight)
{
    // Neither a separator nor a hidden item is a button, so the bar has nothing to show and
    // collapses.
    showBar(0, barOf({barItem({}, 2), hiddenItem(QStringLiteral("a"))}));
    EXPECT_EQ(userButtonBarHeight(0), 0);
    showBar(1, barOf({barItem(QStringLiteral("a"))}));
    // Bar 1 is 30 pixels high, not 35 like bar 0; code that works with rows has to take the height
    // of the bar in question.
    EXPECT_EQ(userButtonBarHeight(1), px(30));
}

TEST_F(DrawnBars, TheSheetHoldsNormalHotAndPressedLooks)
{
    ToolbarButton icon = barItem(QStringLiteral("Go"));
    icon.IconKey = QStringLiteral("red");
    showBar(2, barOf({icon}));
    const QImage image = sheet(2);
    const int32_t face = ui::rgb(240, 240, 240);
    const int row = 35;
    const int gapX = 21; // between the icon (4 to 19) and the caption (from 24)
    // Turns the pixel into the number form that ui::rgb and glShiftColor use, so the colours can
    // be compared directly.
    auto at = [&](int x, int y) { return ui::fromQColor(image.pixelColor(x, y)); };

    // Row 0 shows the face; rows 1 and 2 a lighter and a darker box with its corners in the face.
    EXPECT_EQ(at(gapX, 12), face);
    EXPECT_EQ(at(gapX, row + 12), glShiftColor(face, 20));
    EXPECT_EQ(at(gapX, 2 * row + 12), glShiftColor(face, -20));
    EXPECT_EQ(at(2, row + 3), glShiftColor(face, -20)) << "the hot look's outline";
    EXPECT_EQ(at(1, row + 2), face) << "a corner";
    EXPECT_EQ(at(1, 2 * row + 2), face);

    // The icon stands 3 pixels in and 8 down; pressed, one pixel further right and down.
    EXPECT_EQ(at(1 + 3, 2 + 8), ui::rgb(255, 0, 0));
    EXPECT_EQ(at(1 + 3, row + 2 + 8), ui::rgb(255, 0, 0));
    // The pressed icon starts at (5, 81), so (4, 80) must show the box. The next check alone would
    // not do: an icon that had not moved would cover (5, 81) as well.
    EXPECT_NE(at(1 + 3, 2 * row + 2 + 8), ui::rgb(255, 0, 0));
    EXPECT_EQ(at(1 + 4, 2 * row + 2 + 9), ui::rgb(255, 0, 0));
}

TEST_F(DrawnBars, CaptionsContrastWithTheFolderColour)
{
    // Counts the pixels of exactly this colour in the normal look of the first button. Smoothed
    // edges of the letters have mixed colours and do not count, so the tests ask for more than 10
    // and not for a fixed number.
    const auto captionPixels = [&](int32_t colour) {
        const QImage image = sheet(1);
        int count = 0;
        for (int x = 0; x < gMainWindowState.barButtonRects[1][0].Width / 15; ++x)
            for (int y = 0; y < 30; ++y)
                count += ui::fromQColor(image.pixelColor(x, y)) == colour ? 1 : 0;
        return count;
    };
    // The colour is read while the bar is drawn, so it has to be set before showBar. A dark folder
    // gets white captions and a light one black.
    gDatabase.curFolder.Colour = ui::rgb(40, 40, 90);
    showBar(1, barOf({barItem(QStringLiteral("Dark"))}));
    EXPECT_GT(captionPixels(ui::rgb(255, 255, 255)), 10);
    gDatabase.curFolder.Colour = ui::rgb(230, 220, 160);
    showBar(1, barOf({barItem(QStringLiteral("Light"))}));
    EXPECT_GT(captionPixels(0), 10);
    // No white may remain from the dark bar drawn before: the new layout has to repaint the sheet.
    EXPECT_EQ(captionPixels(ui::rgb(255, 255, 255)), 0);
}

TEST_F(DrawnBars, ALayoutEndsAHotLook)
{
    showBar(0, barOf({barItem(QStringLiteral("One")), barItem(QStringLiteral("Two"))}));
    const int32_t face = pvGetFaceColor();
    // Button value 0 means the pointer moves with nothing pressed, which makes slot 0 hot.
    pvBarMouse(0, px(5), px(10), 0);
    ASSERT_EQ(gMainWindowState.barHotButton[0], 0);
    EXPECT_EQ(shownColor(0, 5, 5), glShiftColor(face, 20));
    // A layout may put other buttons under the old slot number, so it forgets the hot slot and
    // shows the normal look.
    pvLayoutButtonBar(0);
    EXPECT_EQ(gMainWindowState.barHotButton[0], -1);
    EXPECT_EQ(shownColor(0, 5, 5), face);
}

TEST_F(DrawnBars, ABarWiderThanTheWindowKeepsItsLayoutWhenTheWindowChanges)
{
    ToolbarDef wide;
    // The count serves as the index first and is raised afterwards, so it ends at 30 with slots 0
    // to 29 filled.
    for (int i = 0; i < 30; ++i)
        wide.Buttons[size_t(wide.ButtonCount++)] = barItem(QStringLiteral("Button number %1").arg(i));
    // Made narrow before the layout, so the row is laid out while most of it has no room in the
    // window.
    form->resize(300, 200);
    showBar(0, wide);
    // A copy and not a reference, or the comparison after the resize would compare the state with
    // itself.
    const BarButtonRects laidOut = gMainWindowState.barButtonRects[0];
    EXPECT_GT(laidOut[29].X, px(300)) << "the last buttons stand beyond the window";
    EXPECT_EQ(form->ubPic(0)->Width(), ui::Screen::Width()) << "the bar is as wide as the screen";
    form->resize(1200, 400);
    // Lets the form handle the resize before the positions are compared.
    driver::runEvents();
    for (int slot = 0; slot < 30; ++slot)
        EXPECT_EQ(gMainWindowState.barButtonRects[0][size_t(slot)].X, laidOut[size_t(slot)].X);
    // The pointer position is looked up in the same rectangles, so a button beyond the first
    // window width can still be hit.
    EXPECT_EQ(pvHitBarButton(0, laidOut[29].X + px(5), px(5)), 29);
}

TEST_F(DrawnBars, ADamagedDefinitionTextLeavesTheBarAsItWas)
{
    showBar(1, barOf({barItem(QStringLiteral("Kept")), barItem(QStringLiteral("Too"))}));
    const BarButtonRects before = gMainWindowState.barButtonRects[1];
    // Fields end with the character 5, and the second field is the number of buttons. The literals
    // are split after each \x05 because a hex escape takes in every hex digit that follows: the
    // digits of 200 or the C of Caption would become part of it.
    const QString damaged[] = {
        QStringLiteral("2\x05" "200\x05"),                                  // more buttons than a bar holds
        QStringLiteral("2\x05" "1\x05\x05" "Caption\x05" "F1\x05\x05\x05" "0\x05\x05"), // a hot key that is no number
        QStringLiteral("2\x05" "-3\x05"),
    };
    for (const QString& text : damaged) {
        SCOPED_TRACE(text);
        // The text is refused as a whole. The target keeps its two buttons even in the second
        // case, where the damage comes after a readable caption.
        EXPECT_FALSE(glUnpackToolbar(text, gButtonBars[1]));
        EXPECT_EQ(gButtonBars[1].ButtonCount, 2);
        EXPECT_EQ(gButtonBars[1].Buttons[0].Caption, QStringLiteral("Kept"));
    }
    // Laying out again shows that the kept definition is complete: it gives the same places as
    // before.
    pvLayoutButtonBar(1);
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(gMainWindowState.barButtonRects[1][size_t(slot)].X, before[size_t(slot)].X);
        EXPECT_EQ(gMainWindowState.barButtonRects[1][size_t(slot)].Width, before[size_t(slot)].Width);
    }
}

} // namespace
