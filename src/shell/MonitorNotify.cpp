#include "shell/MonitorNotify.h"

namespace korva {

// Stand-in: sends nothing. The start-up sequence, which reads the monitor named on the command
// line, brings the routine that delivers the message.
void suNotifyMonitor(int16_t, const QString&) { }

} // namespace korva
