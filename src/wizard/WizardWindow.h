// The task wizard's windows and their opening for the launcher: the shared window, a second
// window for a wizard opened from a shown one, their places, and the modal showing.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

class WizardForm;

// The one shared wizard window, created on first use and kept loaded between uses.
WizardForm& sharedWizard();

// Opens the wizard at the page for the launcher, after the launcher's own checks: a page
// that is not in this version, or that the wizard does not have, is refused with a message.
// Answers true when the user finished the page, false when cancelled or refused.
bool openWizardWindow(int16_t page, QString& params, QString& tag);

// Installs openWizardWindow as the launcher's wizard window (at program start).
void installWizardWindow();

} // namespace korva
