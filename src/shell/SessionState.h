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
};

extern SessionState gSession;

void resetSession();

} // namespace korva
