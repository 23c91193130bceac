// The main window's two 10 ms request timers run the headless ticks.
#include "mainwindow/MainForm.h"

#include "mainwindow/PopupClickTick.h"
#include "mainwindow/ScriptRequestTick.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Timer.h"

namespace korva {

void MainForm::installRequestTimers()
{
    ui::on(pvTimer, &ui::Timer::Tick, this, &MainForm::pvTimer_Timer);
    ui::on(PopupClickTimer, &ui::Timer::Tick, this, &MainForm::PopupClickTimer_Timer);
}

void MainForm::pvTimer_Timer()
{
    scriptRequestTick(*this);
}

void MainForm::PopupClickTimer_Timer()
{
    popupClickTick(PopupClickTimerAct);
}

} // namespace korva
