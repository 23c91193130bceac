// The windows that put the core's questions to the user: the message box, the input box and its
// choices, and the error report.
#pragma once

#include "base/AskUserLink.h"

namespace korva {

// The link that asks through these windows.
AskUserLink& askUserWindows();

} // namespace korva
