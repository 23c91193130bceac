/*
 * Holds the shared state record and resets it by assigning a default-built one.
 */
#include "base/SessionState.h"

namespace korva {

SessionState gSession;

void resetSession() { gSession = SessionState{}; }

} // namespace korva
