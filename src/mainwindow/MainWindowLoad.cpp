// The main window's Load event, its status labels and its animation tick.
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/DialogsState.h"
#include "dialogs/WheelHook.h"
#include "exchange/ImportState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/calendar/CalendarView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TreeView.h"
#include "query/CurrentFormWindow.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"

#include <QLocale>

namespace korva {

namespace {

constexpr double backPaneHeight = 15000; // twips

} // namespace

void MainForm::Form_Load()
{
    gCurFormWindow = this;
    PleaseWaitPic->Move(0, 0, Width());
    CloseMeByScript.clear();
    Q_EMIT UpdateTimer->Tick();
    mnuMod->setVisible(true);

    BackPic->setAutoRedraw(true);
    BackPic->setHeight(backPaneHeight);
    BackPic->Line(0, 0, 0, backPaneHeight, ui::rgb(190, 190, 190));
    winSubclassWheel(BackPic);

    gQueryWindowsState.resultGrid = resultPanes().MReportList;
    mnuFolderLayout->setVisible(true);

    // The calendar view: the date picker follows it, no working hours are marked, and its
    // weeks start where the user's locale does.
    xCal->attachDatePicker(xDates);
    xCal->setWorkDayStart(QTime(0, 0));
    xCal->setWorkDayEnd(QTime(0, 0));
    xCal->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    FormsSwitch->Move(0, 0, ui::Screen::Width(), gProgram.tabHeightPx * gProgram.twipsPerPixelY);
}

void MainForm::UpdateStatusLabs()
{
    for (ui::Label* label : StatusLab.members())
        label->setVisible(false);
}

void MainForm::animTimer_Tick()
{
    if (gDialogsState.designerOpen)
        return;
    // A database opened from another window asks for the main window to come to the front; the
    // request stands until the window is active.
    if (gProgram.activateMainWindow) {
        raise();
        activateWindow();
        if (ui::Screen::ActiveForm() == this)
            gProgram.activateMainWindow = false;
    }
    if (gImportSourceOpen)
        return;
    if (TreeSelectDelay > 0) {
        --TreeSelectDelay;
        if (TreeSelectDelay == 0 && MainList->isEnabled())
            OpenSelectedNode();
    }
    suPaintStatusMessage(false);
}

} // namespace korva
