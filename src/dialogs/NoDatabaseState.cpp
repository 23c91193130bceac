/*
 * Switches the program and its main window between having no database and having one open. Both
 * directions set the global state first and then adjust the window if one is loaded. Closing hides
 * panes and moves the form area away; opening shows only the main list again by itself and leaves
 * the other panes as they are.
 */
#include "dialogs/NoDatabaseState.h"

#include "base/CurrentUser.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "base/WorkModeState.h"
#include "dialogs/MenuRights.h"
#include "folderview/MainCaption.h"
#include "mainwindow/DatabaseMenus.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/UserButtonBars.h"
#include "mainwindow/UserMenus.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TreeView.h"

#include <QWebEngineView>

namespace korva {

namespace {

// How far left of its own width the form area goes while no database is open (twips).
constexpr double outOfSightTwips = 2000;

void hideDatabasePanes(MainForm& main)
{
    ResultPanes& results = resultPanes();
    // Null entries are skipped, so a pane that does not exist does no harm in either list.
    for (QWidget* pane : std::initializer_list<QWidget*>{results.ReportList, main.ReportPic, main.MainList,
             main.TreeWB, main.MainGrid, main.MainGridNewButt, results.MReportList})
        if (pane)
            pane->setVisible(false);
    // The form area is moved, not hidden: at a width of 9000 twips its left edge goes to -11000,
    // which puts its right edge at -2000.
    main.BackPic->setLeft(-main.BackPic->Width() - outOfSightTwips);
    for (QWidget* pane : std::initializer_list<QWidget*>{main.ubPic(0), main.ccErrPic, main.RootInfPic, main.ubPic(1),
             main.ubPic(2), main.MReportPic, main.HScroll1, main.VScroll1, main.RootsPic, main.PleaseWaitText})
        if (pane)
            pane->setVisible(false);
}

} // namespace

void suShowNoDatabaseState()
{
    // These values are set before the form is looked up, so they hold even when no main window is
    // loaded. gDbClosed is -1 for closed and 0 for open, and a user of -1 means nobody.
    gProgram.serverBlocked = false;
    gDbClosed = -1;
    gButtonBars[2].Shown = 0;
    gCurUser = -1;
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    main->mnuView->setEnabled(false);
    hideDatabasePanes(*main);
    main->setBackColor(ui::sys::ApplicationWorkspace);
    // The user menus belong to the database that was open.
    hideUserMenus();
    suEnableMainMenus(false);
    suApplyMenuRights();
    // Must follow the general disabling of the menus, so that File ends up enabled whatever that
    // call did to it. Whether it is visible was decided by suApplyMenuRights.
    main->mnuFile->setEnabled(true);
    suStatusMessageTick();
    frSetCaption();
    suEnableDatabaseMenus(false);
    main->MainPic->setEnabled(false);
    main->MainStatus->setVisible(false);
    for (ui::Label* splitter : main->DragPic.members())
        splitter->setVisible(false);
}

void suShowDatabaseState()
{
    gDbClosed = 0;
    if (MainForm* main = MainForm::loaded()) {
        main->mnuView->setEnabled(true);
        main->MainPic->setEnabled(true);
        main->MainList->setVisible(true);
    }
    suEnableMainMenus(true);
    suEnableDatabaseMenus(true);
    // Replaces the workspace colour that the closed state gave the window.
    if (MainForm* main = MainForm::loaded())
        main->setBackColor(ui::sys::ButtonFace);
}

} // namespace korva
