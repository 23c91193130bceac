// The bars under the pointer: hot and pressed looks, clicks, drop-down menus, right clicks.
#include "mainwindow/UserButtonBarPointer.h"

#include "BarFixture.h"
#include "actions/ActionsState.h"
#include "actions/KeyNames.h"
#include "base/CurrentUser.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/Colors.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Keys.h"
#include "platform/ui/testing/Driver.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/MenuImages.h"
#include "support/QStringPrinting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

struct BarPointer : BarFixture {
    void SetUp() override
    {
        BarFixture::SetUp();
        // Slots 0, 1 and 3 are buttons and slot 2 is a separator, so Three is the third button but
        // has slot 3. The tests below address buttons by slot.
        showBar(0, barOf({barItem(QStringLiteral("One")), barItem(QStringLiteral("Two")), barItem({}, 2),
                          barItem(QStringLiteral("Three"))}));
        // The normal background; hot is this colour shifted by 20 and pressed by -20.
        face = pvGetFaceColor();
    }
    // A point inside the button, clear of its caption (twips of the bar).
    double inside(int slot) const { return gMainWindowState.barButtonRects[0][size_t(slot)].X + px(3); }
    // Reads one pixel of the visible bar, 3 pixels into the button and 5 down. Compared with face
    // it tells the three looks apart.
    int32_t look(int slot) { return shownColor(0, int(inside(slot) / 15), 5); }
    void release(int16_t button, double x, double y) { form->ubPic_MouseUp(0, button, 0, x, y); }

    int32_t face = 0;
};

TEST_F(BarPointer, HitsOnlyStrictlyInsideAButtonAndWithinTheRow)
{
    const BarButtonRect& one = gMainWindowState.barButtonRects[0][0];
    const BarButtonRect& two = gMainWindowState.barButtonRects[0][1];
    // The two buttons touch, so the cases at the shared edge test one single position and not a
    // gap.
    ASSERT_EQ(one.X + one.Width, two.X);
    const int32_t row = gMainWindowState.barRowHeight[0];
    const struct {
        const char* name;
        double x, y;
        int16_t slot;
    } cases[] = {
        {"inside the first", one.X + 1.0, 0, 0},
        {"the first's left edge", double(one.X), px(5), -1},
        {"the edge the two buttons share", double(two.X), px(5), -1},
        {"just past the shared edge", two.X + 1.0, px(5), 1},
        {"above the bar", one.X + 20.0, -1, -1},
        {"the last line of the row", one.X + 20.0, row - 1.0, 0},
        {"below the row", one.X + 20.0, double(row), -1},
        {"between two buttons where a separator stands", two.X + two.Width + 1.0, px(5), -1},
        {"right of every button", px(2000), px(5), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pvHitBarButton(0, c.x, c.y), c.slot);
    }
    // The bars are numbered 0 to 2; another number gives no hit, although the position would hit
    // on bar 0.
    EXPECT_EQ(pvHitBarButton(3, one.X + 1.0, 0), -1);
}

TEST_F(BarPointer, PressMoveAndReleaseClickTheButtonUnderThePointer)
{
    pvBarMouse(0, inside(0), px(10), 0);
    EXPECT_EQ(gMainWindowState.barHotButton[0], 0);
    EXPECT_EQ(look(0), glShiftColor(face, 20)) << "hot";
    pvBarMouse(0, inside(0), px(10), ui::button::Left);
    EXPECT_EQ(look(0), glShiftColor(face, -20)) << "pressed";

    // With the button held the pressed look follows the pointer, and the release runs the button
    // it ends on, not the one where the press began.
    pvBarMouse(0, inside(1), px(10), ui::button::Left);
    EXPECT_EQ(look(0), face) << "the first shows normal again";
    EXPECT_EQ(look(1), glShiftColor(face, -20));
    release(ui::button::Left, inside(1), px(10));
    EXPECT_EQ(ranItems(), QStringList{QStringLiteral("Two")});
    EXPECT_EQ(gMainWindowState.barHotButton[0], 1);
    EXPECT_EQ(look(1), glShiftColor(face, 20)) << "hot again after the click";

    ranItems().clear();
    pvBarMouse(0, inside(0), px(10), ui::button::Left);
    // 40 pixels down is past the 35 of the row, so no button is under the pointer and the release
    // cancels the click.
    pvBarMouse(0, inside(0), px(40), ui::button::Left); // below the bar, the press still held
    release(ui::button::Left, inside(0), px(40));
    EXPECT_TRUE(ranItems().isEmpty());
    EXPECT_EQ(gMainWindowState.barHotButton[0], -1);
}

TEST_F(BarPointer, ARightClickKeepsThePressedLookAndEditsTheBar)
{
    // Emptied first, so the four items found below can only have come from the bar.
    gDatabase.head.UserToolbar = {};
    pvBarMouse(0, inside(3), px(10), ui::button::Right);
    release(ui::button::Right, inside(3), px(10));
    EXPECT_TRUE(ranItems().isEmpty());
    EXPECT_EQ(gDatabase.head.UserToolbar.ButtonCount, 4)
        << "the edited bar goes back into the database's toolbar";
    EXPECT_EQ(look(3), glShiftColor(face, -20)) << "still pressed";
    // The release does not redraw the button; the next move without a button held brings back the
    // hot look.
    pvBarMouse(0, inside(3), px(10), 0);
    EXPECT_EQ(look(3), glShiftColor(face, 20));
}

TEST_F(BarPointer, ARightClickOnABarWithNowhereToStoreItChangesNothing)
{
    gDatabase.curFolder.Params = QStringLiteral("root_toolbar_show=2");
    showBar(1, barOf({barItem(QStringLiteral("Folder"))}));
    // The parameter text is where a folder's toolbar would be written, so comparing it shows that
    // nothing was stored.
    const QString before = gDatabase.curFolder.Params;
    form->ubPic_MouseUp(1, ui::button::Right, 0, px(5), px(5));
    EXPECT_EQ(gDatabase.curFolder.Params, before);
    EXPECT_TRUE(ranItems().isEmpty());

    // The result toolbar of a saved query that no longer exists: nothing.
    showBar(2, barOf({barItem(QStringLiteral("Query"))}));
    gQueryWindowsState.resultQueryId[1] = 4242;
    form->ubPic_MouseUp(2, ui::button::Right, 0, px(5), px(5));
    EXPECT_EQ(gButtonBars[2].ButtonCount, 1);
    EXPECT_TRUE(ranItems().isEmpty());
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(BarPointer, ToolTipsNameTheShortcut)
{
    gActionsState.keyNames[116] = QStringLiteral("F5");
    // Written straight into the bar without a new layout: the tip is put together when the pointer
    // reaches the button. The code is 256 + 116 = 372, shown as Shift+F5.
    gButtonBars[0].Buttons[1].HotKey = int16_t(hotKeyShift + 116);
    pvBarMouse(0, inside(1), px(10), 0);
    EXPECT_EQ(form->ubPic(0)->toolTip(), QStringLiteral("Two tip  (Shift+F5)"));
    pvBarMouse(0, inside(0), px(10), 0);
    EXPECT_EQ(form->ubPic(0)->toolTip(), QStringLiteral("One tip"));
    // Far right of the last button; the tip has to go when no button is under the pointer.
    pvBarMouse(0, px(2000), px(10), 0);
    EXPECT_EQ(form->ubPic(0)->toolTip(), QString());
}

TEST_F(BarPointer, LeavingTheBarEndsTheHover)
{
    pvBarMouse(0, inside(1), px(10), 0);
    QEvent leave(QEvent::Leave);
    // pvBarMouse only learns of positions on the bar, so leaving takes an event of its own.
    // sendEvent delivers it before it returns, and the state can be checked at once.
    QCoreApplication::sendEvent(form->ubPic(0), &leave);
    EXPECT_EQ(gMainWindowState.barHotButton[0], -1);
    EXPECT_FALSE(gMainWindowState.barPointerOver[0]);
    // -1 stands for no known position, so the place the pointer left is not taken for the current
    // one.
    EXPECT_EQ(gMainWindowState.barLastX[0], -1);
    EXPECT_EQ(look(1), face);
    EXPECT_EQ(form->ubPic(0)->toolTip(), QString());
}

TEST_F(BarPointer, EveryBarTakesTheAccessWord)
{
    // Nobody logged in to a database without users may open the panel.
    gCurUser = -1;
    gUserCount = 0;
    // Calls the key handler once per character, so no bar has to be visible or have the focus.
    const auto type = [this](int16_t bar, const QString& keys) {
        for (QChar key : keys) {
            int ascii = key.unicode();
            form->ubPic_KeyPress(bar, ascii);
        }
    };
    type(2, QStringLiteral("quzebt"));
    EXPECT_TRUE(gDialogsState.debugFrameShown);
    // Typed on another bar, the word closes the panel that bar 2 opened: the bars switch one
    // common state.
    type(1, QStringLiteral("quzebt"));
    EXPECT_FALSE(gDialogsState.debugFrameShown);
}

TEST_F(BarPointer, NothingRunsWhileBusy)
{
    // Both ways in are tried, the click and the direct run, because each has to respect the flag.
    gProgram.progressBusy = true;
    pvClickBarButton(0, 0);
    pvRunBarButton(0, 1);
    gProgram.progressBusy = false;
    EXPECT_TRUE(ranItems().isEmpty());
    // The busy flag is off again, so only the range check stops these two. Valid slots are 0 to 3.
    pvRunBarButton(0, -1);
    pvRunBarButton(0, 4); // beyond the count
    EXPECT_TRUE(ranItems().isEmpty());
}

TEST_F(BarPointer, ARealClickRunsTheButton)
{
    driver::click(form->ubPic(0), QPoint(int(inside(3) / 15), 10));
    EXPECT_EQ(ranItems(), QStringList{QStringLiteral("Three")});
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(BarPointer, ADropDownListsTheVisibleItemsAndRunsTheChosenOne)
{
    // Slots 1 to 4 form the menu of Tools. After is an ordinary button, so it ends the menu and
    // stands on the bar itself.
    showBar(0, barOf({barItem(QStringLiteral("Tools")), barItem(QStringLiteral("Open"), 1), barItem({}, 2),
                      hiddenItem(QStringLiteral("Secret"), 1), barItem(QStringLiteral("Close"), 1),
                      barItem(QStringLiteral("After"))}));
    ASSERT_EQ(gMainWindowState.barButtonRects[0][0].DropDown, 1);
    EXPECT_EQ(gMainWindowState.barButtonRects[0][1].Width, 0) << "drop-down items are never on the bar";
    // The answer has to be waiting before the click, which opens the menu and runs the choice
    // within the call. The captions end in a tab, so the answer does too.
    driver::answerNextPopup(QStringLiteral("Close\t"));
    pvClickBarButton(0, 0);
    EXPECT_EQ(ranItems(), QStringList{QStringLiteral("Close")}) << "the item's action, not the button's";
    QStringList captions;
    // Each entry carries its slot in the tag. Close is the third entry but has tag 4, because the
    // hidden item is left out; its place in the menu would run the wrong item.
    for (const ui::Menu* item : form->ubMenuItem->members())
        captions << item->Caption() + QLatin1Char('|') + item->Tag();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Open\t|1"), QStringLiteral("-|2"), QStringLiteral("Close\t|4")}));
    // Back to 0 after the run, so a menu dismissed later does not find the old choice.
    EXPECT_EQ(gMainWindowState.dropDownChoice, 0);
    EXPECT_TRUE(driver::takeProblems().isEmpty());

    ranItems().clear();
    driver::answerNextPopup(QString()); // dismissed
    pvClickBarButton(0, 0);
    EXPECT_TRUE(ranItems().isEmpty());
}

TEST_F(BarPointer, ADropDownWithEveryItemHiddenOpensNoMenu)
{
    // The hidden item still makes Tools a drop-down button, so a click neither opens an empty menu
    // nor runs the button's own action.
    showBar(0, barOf({barItem(QStringLiteral("Tools")), hiddenItem(QStringLiteral("Secret"), 1)}));
    pvClickBarButton(0, 0);
    EXPECT_TRUE(ranItems().isEmpty());
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no menu showed";
}

// Screenshots of the bars with a hot and with a pressed button.
TEST_F(BarPointer, Screenshots)
{
    QImage star(16, 16, QImage::Format_ARGB32);
    star.fill(Qt::transparent);
    // Paints the points less than 7 steps from (8, 8), counted across plus down: (2, 8) is 6 steps
    // away and painted, (2, 7) is 7 and stays transparent.
    for (int i = 2; i < 14; ++i)
        for (int j = 2; j < 14; ++j)
            if (std::abs(i - 8) + std::abs(j - 8) < 7)
                star.setPixelColor(i, j, QColor(30, 110, 200));
    addMenuImage(QStringLiteral("diamond"), star);
    ToolbarButton mail = barItem(QStringLiteral("Mail"));
    mail.IconKey = QStringLiteral("diamond");
    ToolbarButton icon = barItem({});
    icon.IconKey = QStringLiteral("diamond");
    showBar(0, barOf({mail, barItem(QStringLiteral("Reports")), barItem(QStringLiteral("Print"), 1), barItem({}, 2),
                      icon, barItem(QStringLiteral("Customers")), barItem(QStringLiteral("Orders"))}));
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    pvBarMouse(0, gMainWindowState.barButtonRects[0][1].X + px(4), px(10), 0);
    driver::screenshot(form->ubPic(0), dir + QStringLiteral("/bar0_hot.png"));
    // Pressing slot 5 also returns slot 1 to its normal look, so the second picture has one marked
    // button only.
    pvBarMouse(0, gMainWindowState.barButtonRects[0][5].X + px(4), px(10), ui::button::Left);
    driver::screenshot(form->ubPic(0), dir + QStringLiteral("/bar0_pressed.png"));

    gDatabase.curFolder.Colour = 0x8C5A2D; // a dark blue folder
    showBar(1, barOf({mail, barItem(QStringLiteral("New order")), barItem({}, 2), barItem(QStringLiteral("Invoice"))}));
    // Moved below bar 0, which is 35 pixels high, so the two do not overlap.
    form->ubPic(1)->Move(0, px(40));
    pvBarMouse(1, gMainWindowState.barButtonRects[1][1].X + px(4), px(10), 0);
    driver::screenshot(form->ubPic(1), dir + QStringLiteral("/bar1_folder_hot.png"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

} // namespace
