/*
 * Drives a QTimer from Interval and Enabled: both setters end in restart, which begins a full
 * interval anew, even if already running, or stops the timer.
 */
#include "platform/ui/Timer.h"

namespace korva::ui {

Timer::Timer(QObject* parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::setInterval(int milliseconds)
{
    m_interval = std::max(0, milliseconds);
    restart();
}

void Timer::setEnabled(bool on)
{
    m_enabled = on;
    restart();
}

void Timer::restart()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace korva::ui
