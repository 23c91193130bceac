// The main window's seconds timer: its tick runs the headless seconds tick.
#include "mainwindow/MainForm.h"

#include "mainwindow/SecondsTimer.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Timer.h"

namespace korva {

void MainForm::installSecondsTick()
{
    ui::on(SecTimer, &ui::Timer::Tick, this, &MainForm::SecTimer_Timer);
}

void MainForm::SecTimer_Timer()
{
    secondsTimerTick();
    // The panel follows the current record and folder while it is shown.
    if (DebugFrame->isVisible())
        fillDeveloperPanel();
}

} // namespace korva
