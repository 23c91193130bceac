// The settings dialog's three shared windows and their opening for the launchers: a page of one
// window can open another mode in the next one while it stays shown.
#pragma once

#include "dialogs/OptionsDialogLaunch.h"

#include <optional>

namespace korva {

class OptionsForm;

// The first window, created on first use; the launchers of most modes always use it.
OptionsForm& gOptionsDialog();
// The first window when it exists (never creates it).
const OptionsForm* firstOptionsDialog();

// The first of the three windows that is not shown, created on first use; nothing when all
// three are shown.
OptionsForm* suGetFreeOptionsForm();

// Opens the mode for the launcher and answers whether it was confirmed; nothing when it was
// not shown (an unknown mode, or no free window).
std::optional<bool> openOptionsDialog(OptionsDialogRequest& request);

// Installs openOptionsDialog as the launchers' dialog window (at program start).
void installOptionsDialogWindow();

} // namespace korva
