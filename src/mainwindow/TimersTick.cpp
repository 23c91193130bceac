// The main window's half-second timer: its tick runs the database's periodic timers.
#include "mainwindow/MainForm.h"

#include "mainwindow/UserTimers.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Timer.h"

#include <QApplication>

namespace korva {

void MainForm::installTimersTick()
{
    ui::on(TimersTimer, &ui::Timer::Tick, this, &MainForm::TimersTimer_Timer);
}

void MainForm::TimersTimer_Timer() { userTimersTick(QDateTime::currentDateTime(), QApplication::activeWindow() == this); }

} // namespace korva
