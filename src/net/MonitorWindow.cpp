#include "net/MonitorWindow.h"

#include "shell/Log.h"

namespace korva {

// Stand-in: the monitor window is not built yet; lines go to the log window.
void netAddLine(const QString& text, const QString& kind) { txLogEvent(text, kind.toLower(), true); }
// Stand-in: the monitor window is not built yet; there is no view to refresh.
void refreshActivityLog() {}
// Stand-in: the monitor window is not built yet; there is no view to refresh.
void updateClientsList() {}
// Stand-in: the monitor window is not built yet; there is no view to refresh.
void netShowClientActivity(int32_t) {}

} // namespace korva
