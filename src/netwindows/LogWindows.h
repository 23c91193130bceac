// The windows the log reaches: the monitor window's log and the main window's notifications.
#pragma once

#include "base/LogLink.h"

namespace korva {

// The link that hands the log's events to these windows.
LogLink& logWindows();

} // namespace korva
