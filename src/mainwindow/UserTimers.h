// The runner of the database's periodic timers (every so many seconds, weekly, monthly), which
// the main window's half-second timer calls. Timers that run at opening and at closing belong
// to the store.
#pragma once

#include <QDateTime>
#include <QString>

namespace korva {

struct TimerDef;

// The time at which the timer is next due, "yyyy-mm-dd hh:mm:ss", judged at `now`; "" when it
// is not due on this day or its kind is not periodic. A periodic timer that never ran is due now.
QString userTimerNextRun(const TimerDef& timer, const QDateTime& now);

// One tick: runs each enabled timer allowed for the user's groups that is due at `now`, and
// records the tick's time as its last run. Timers that run only while the main window is active
// wait while `mainWindowActive` is false. Nothing runs while the program is busy, no database is
// open, an import source or the designer is open, a script runs, the timer editor or the
// database-properties window is shown, or scripts are off. An edit of the shown record that a
// timer's action began is saved and released once the action returns. A timer whose last run
// failed and was said fails again without a notification (its error is logged).
void userTimersTick(const QDateTime& now, bool mainWindowActive);

// Forgets which timers' failures were said (program reset).
void resetUserTimers();

} // namespace korva
