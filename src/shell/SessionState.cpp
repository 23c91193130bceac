/*
 * Holds the shell's one state record; resetting assigns in place, so gActivateMainWindow stays
 * bound.
 */
#include "shell/SessionState.h"

namespace korva {

SessionState gSession;
bool& gActivateMainWindow = gSession.ActivateMainWindow;

void resetSession() { gSession = SessionState{}; }

} // namespace korva
