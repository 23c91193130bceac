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
    // The place (twips) given to the last task wizard window opened; 0 before the first.
    int32_t WizardLeft = 0;
    int32_t WizardTop = 0;
};

extern SessionState gSession;
extern bool& gActivateMainWindow;
extern int32_t& gWizardLeft;
extern int32_t& gWizardTop;

void resetSession();

} // namespace korva
