// Progress messages to a monitor program that started this one ("-mon_hwnd:" on the command
// line), as window messages on the monitor's endpoint.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The monitor's endpoint for a window number: "korva-monitor-" and the number in the user's
// runtime folder, where a monitor listens.
QString monitorEndpoint(int32_t monitorHwnd);

// Sends the code and text to the monitor of gMonitorHwnd and waits for its answer (ignored);
// nothing without a monitor. A text that does not fit the 255-byte block is cut to 254 bytes.
void suNotifyMonitor(int16_t code, const QString& text);

} // namespace korva
