// The shell's one state record; each service keeps its fields here.
#pragma once

#include <cstdint>

namespace korva {

struct SessionState {
    // Progress display: times in seconds, 0 when not set.
    double ProgressCallTime = 0;
    double ProgressBusyTime = 0;
    double ProgressDrawTime = 0;
    // Idle steps of the main window's status bar, at most 11.
    int16_t StatusIdleSteps = 0;
    // A request to bring the main window to the front, set after a database was opened from a
    // dialog; the main window serves and clears it.
    bool ActivateMainWindow = false;
};

extern SessionState gSession;
extern bool& gActivateMainWindow;

void resetSession();

} // namespace korva
