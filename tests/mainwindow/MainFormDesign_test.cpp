// The main window as designed: menu bar order, pop-up-only menus, loaded array members, timers.
#include "mainwindow/MainForm.h"

#include "platform/ui/Timer.h"

#include <QAction>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace korva;

// Works on the window that load() returns without showing it, so what is compared is the state the
// design itself gives the menus.
TEST(MainFormDesign, MenuBarShowsTheMenusInOrderAndKeepsPopupsOff)
{
    MainForm& form = MainForm::load();
    QStringList shown;
    // A hidden menu's action stays in the bar's list, so this filter makes the result the order a
    // user sees. A menu shown by mistake fails the comparison just as a moved one does.
    for (QAction* action : form.MenuBar()->actions())
        if (action->isVisible())
            shown << action->text();
    EXPECT_EQ(shown, (QStringList{"&File", "&Modify", "&Add", "&Record", "F&older", "R&eports", "&View", "&Tools",
                                  "&Help"}));
    EXPECT_FALSE(form.mnuElPopup->Visible());
    EXPECT_FALSE(form.mnPic->Visible());
}

TEST(MainFormDesign, ArraysHoldTheirDesignedMembersInMenuOrder)
{
    MainForm& form = MainForm::load();
    EXPECT_EQ(form.mnuFile2.Count(), 7);
    // UBound() is the highest index and Count() the number of members: mnuQuit ends at mnuQuit(3),
    // while the seven members of mnuFile2 end at mnuFile2(6).
    EXPECT_EQ(form.mnuQuit.UBound(), 3);
    EXPECT_EQ(form.mnuRecent.Count(), 4);
    EXPECT_EQ(form.mnuDesigner2.UBound(), 4);
    EXPECT_EQ(form.mnuDesigner3.UBound(), 4);
    EXPECT_EQ(form.mnuEx2.UBound(), 6);
    EXPECT_EQ(form.mnuIm2.UBound(), 8);
    EXPECT_EQ(form.mnuSpecFolder.UBound(), 3);
    EXPECT_EQ(form.ubPic.UBound(), 2);
    EXPECT_EQ(form.DragPic.UBound(), 3);
    EXPECT_EQ(form.StatusLab.UBound(), 2);
    EXPECT_EQ(form.BackLinePic.LBound(), 1);
    // Loaded items sit right after their array's last one, before the next array's.
    const QList<QAction*> file = form.mnuFile->menu()->actions();
    // The two positions must be neighbours: if mnuFile2(6) is at 6, mnuImEx(0) has to be at 7.
    EXPECT_EQ(file.indexOf(form.mnuFile2(6)->action()) + 1, file.indexOf(form.mnuImEx(0)->action()));
    EXPECT_EQ(file.indexOf(form.mnuRecent(3)->action()) + 1, file.indexOf(form.mnuLine2->action()));
    EXPECT_EQ(file.back(), form.mnuQuit(3)->action());
}

TEST(MainFormDesign, TimersRunFromTheStart)
{
    MainForm& form = MainForm::load();
    EXPECT_EQ(form.SecTimer->Interval(), 1000);
    EXPECT_TRUE(form.SecTimer->Enabled());
    EXPECT_EQ(form.animTimer->Interval(), 50);
    EXPECT_EQ(form.netProcessBufferTimer->Interval(), 1);
}
