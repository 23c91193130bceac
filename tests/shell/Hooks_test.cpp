/*
 * Checks two hooks on real Qt widgets: one keeps the context menu of a text box from showing, the
 * other turns the mouse wheel into steps of a scroll bar. Events are built by hand and go through
 * QApplication::sendEvent, which delivers them before it returns, so each expectation can read the
 * result on the next line. The hooks keep their state outside the widgets, in numbered slots and
 * in gDialogsState, so the tests unhook what they hooked or reset the flag they set.
 */
#include "dialogs/ContextMenuHook.h"
#include "dialogs/WheelHook.h"

#include "dialogs/DialogsState.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// A text box that counts the context menus it would show.
class MenuBox final : public QLineEdit {
public:
    int menus = 0;

protected:
    // Doesn't call the base class, which would open a real menu and wait for the user.
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

void rightClick(QWidget* box)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &event);
}

void turnWheel(QWidget* pane, int delta)
{
    QWheelEvent event(QPointF(5, 5), pane->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane, &event);
}

} // namespace

TEST(ContextMenuHook, HookedBoxesShowNoMenuExceptInThePassRange)
{
    MenuBox plain, hooked, passed, second;
    // Slot 5 suppresses the menu, while slot 25000 lies in the range that lets it through.
    winHookNoContextMenu(&hooked, 5);
    winHookNoContextMenu(&passed, 25000);
    winHookNoContextMenu(&second, 5); // the slot keeps its first box
    for (MenuBox* box : {&plain, &hooked, &passed, &second})
        rightClick(box);
    EXPECT_EQ(plain.menus, 1);
    EXPECT_EQ(hooked.menus, 0);
    EXPECT_EQ(passed.menus, 1);
    EXPECT_EQ(second.menus, 1);

    // Freeing the slot brings the menu back: the count goes from 0 to 1.
    winUnhookNoContextMenu(&hooked, 5);
    rightClick(&hooked);
    EXPECT_EQ(hooked.menus, 1);
    winUnhookNoContextMenu(&passed, 25000);
    winUnhookNoContextMenu(&hooked, 5); // an empty slot: nothing happens
}

TEST(ContextMenuHook, TheLowestSlotOfABoxDecides)
{
    MenuBox box;
    winHookNoContextMenu(&box, 30001);
    winHookNoContextMenu(&box, 20001);
    rightClick(&box);
    EXPECT_EQ(box.menus, 1); // slot 20001 lets it through
    winUnhookNoContextMenu(&box, 20001);
    rightClick(&box);
    EXPECT_EQ(box.menus, 1); // now slot 30001 decides
    winUnhookNoContextMenu(&box, 30001);
    rightClick(&box);
    EXPECT_EQ(box.menus, 2);
}

// A full notch of 120 moves three steps against the sign of the delta. Part notches go in whole
// steps: 60 and 119 move two, 30 and 59 one, 0 none. At the ends the bar stops, so 99 by -240
// gives 100.
TEST(WheelHook, StepsPerDeltaAndTheRangeEdges)
{
    const struct {
        int start;
        int delta;
        int end;
    } cases[] = {
        {50, 120, 47}, {50, -120, 53}, {50, 60, 48}, {50, 119, 48}, {50, 59, 49},
        {50, 30, 49}, {50, 0, 50}, {1, 120, 0}, {0, 120, 0}, {99, -240, 100},
    };
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " by " << c.delta);
        bar.setValue(c.start);
        winScrollByWheel(&bar, c.delta);
        EXPECT_EQ(bar.value(), c.end);
    }
}

TEST(WheelHook, EachWindowMovesItsOwnBar)
{
    QWidget main;
    main.setObjectName("MainForm");
    auto* backPic = new QWidget(&main);
    backPic->setObjectName("BackPic");
    auto* mainBar = new QScrollBar(&main);
    mainBar->setObjectName("VScroll1");
    mainBar->setRange(0, 10);
    mainBar->setValue(5);
    int changes = 0;
    // Counts the signals: going from 5 to 2 must report three changes, one for each step, not a
    // single jump.
    QObject::connect(mainBar, &QScrollBar::valueChanged, mainBar, [&] { ++changes; });

    QWidget designer;
    // Pane and bar carry the same names as in the main window, so a lookup by these names alone
    // could reach the wrong bar.
    designer.setObjectName("DesignerForm");
    auto* designerPane = new QWidget(&designer);
    designerPane->setObjectName("BackPic");
    auto* designerBar = new QScrollBar(&designer);
    designerBar->setObjectName("VScroll1");
    designerBar->setRange(0, 10);
    designerBar->setValue(5);

    winSubclassWheel(backPic);
    winSubclassWheel(designerPane);
    turnWheel(backPic, 120);
    EXPECT_EQ(mainBar->value(), 2);
    EXPECT_EQ(changes, 3);

    // The designer's pane scrolls only while this flag is set: the bar stays at 5 first, then goes
    // to 8.
    gDialogsState.designerOpen = false;
    turnWheel(designerPane, 120);
    EXPECT_EQ(designerBar->value(), 5);
    gDialogsState.designerOpen = true;
    turnWheel(designerPane, -120);
    EXPECT_EQ(designerBar->value(), 8);
    gDialogsState.designerOpen = false;

    winUnsubclassWheel(backPic);
    turnWheel(backPic, 120);
    EXPECT_EQ(mainBar->value(), 2);
}
