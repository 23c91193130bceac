// The windows the sharing protocol and the mail code reach: the monitor window, the main
// window's menus, caption, notifications, record lists and developer switches.
#pragma once

#include "net/NetWindowsLink.h"

namespace korva {

// The link that tells these windows.
NetWindowsLink& netWindows();

} // namespace korva
