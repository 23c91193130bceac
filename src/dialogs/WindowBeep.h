// The warning sound of the window system, for the core's beep link.
#pragma once

#include "common/BeepLink.h"

namespace korva {

// The link that sounds the window system's warning.
BeepLink& windowBeep();

} // namespace korva
