// The shell's one state record; each service keeps its fields here.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct SessionState {
    // Progress display: times in seconds, 0 when not set.
    double ProgressCallTime = 0;
    double ProgressBusyTime = 0;
    double ProgressDrawTime = 0;
    // Idle steps of the main window's status bar, at most 11.
    int16_t StatusIdleSteps = 0;
    // The place (twips) given to the last task wizard window opened; 0 before the first.
    int32_t WizardLeft = 0;
    int32_t WizardTop = 0;
    // Work modes prepared in this run; only the first prepares the record bar.
    int16_t WorkModePreparations = 0;
    // Record pickers open one inside the other; the next one's context slot.
    int32_t PickRecordDepth = 0;
    // The user functions whose editor window is open, each written "*" id "*".
    QString OpenUserFuncEditors;
};

extern SessionState gSession;

void resetSession();

} // namespace korva
