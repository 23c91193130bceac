#include "shell/SessionState.h"

namespace korva {

SessionState gSession;

void suResetSession() { gSession = SessionState{}; }

} // namespace korva
