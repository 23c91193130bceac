#include "wizard/WizardState.h"

namespace korva {

WizardState gWizardState;

} // namespace korva
