#include "base/SessionState.h"

namespace korva {

SessionState gSession;
int32_t& gWizardLeft = gSession.WizardLeft;
int32_t& gWizardTop = gSession.WizardTop;

void resetSession() { gSession = SessionState{}; }

} // namespace korva
