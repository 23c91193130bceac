// The main window's one-second tick: the heartbeat to the monitor program, the automatic backup
// copy of the open database, the status-bar message step and the watch over the attachments the
// user opened for editing.
#pragma once

#include "store/AutoBackup.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

// One tick of the main window's seconds timer.
void secondsTimerTick();

// The clock the tick reads (local time); an empty function goes back to the system clock.
void setSecondsTimerClock(std::function<QDateTime()> clock);

// --- Opened attachments --------------------------------------------------------------------

// Looks at each watched file of the open database once: for a file whose last-write time
// changed, offers to store it back into its element.
void watchOpenedFiles();

// Forgets the failed backup attempts and goes back to the system clock.
void resetSecondsTimer();

} // namespace korva
