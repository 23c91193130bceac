// The main window's side of the progress display: its wait panel, its enabled state and menus,
// its status hint, and placing and focusing windows over it.
#pragma once

#include "base/DisplayLink.h"

namespace korva {

// The link that draws on the loaded main window (nothing while none is loaded).
DisplayLink& mainWindowDisplay();

} // namespace korva
