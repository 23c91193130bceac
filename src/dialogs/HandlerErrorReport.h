// Reporting the errors that windows' event handlers throw.
#pragma once

#include <cstdint>

namespace korva {

// The error number a window handler's error is reported with: it carries no number of its own,
// and this is the script language's "Internal error".
inline constexpr int32_t handlerErrorNumber = 51;

// From now on an error a window's event handler throws is written to the log and reported
// through ehReportError, as an error a traced procedure cannot handle: the user may ignore it
// and go on, or the program ends. An error met while the report window is open is only logged.
void installHandlerErrorReport();

} // namespace korva
