// The main window's two 10 ms request timers run the headless ticks.
#include "mainwindow/MainForm.h"

#include "mainwindow/PopupClickTick.h"
#include "mainwindow/ScriptRequestTick.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Timer.h"
#include "tableview/CellEdit.h"
#include "tableview/GridSelection.h"
#include "tableview/TableViewState.h"

namespace korva {

void MainForm::installRequestTimers()
{
    ui::on(pvTimer, &ui::Timer::Tick, this, &MainForm::pvTimer_Timer);
    ui::on(PopupClickTimer, &ui::Timer::Tick, this, &MainForm::PopupClickTimer_Timer);
}

// A changed cell value and a pending row selection last until the next tick.
void MainForm::pvTimer_Timer()
{
    gTableViewState.cellValueChanged = false;
    gTableViewState.pendingRowSelect = 0;
    scriptRequestTick(*this);
}

void MainForm::PopupClickTimer_Timer()
{
    popupClickTick(PopupClickTimerAct);
}

} // namespace korva
