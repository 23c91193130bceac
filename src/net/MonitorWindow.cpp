// The monitor window is not built yet: there is no view to refresh.
#include "net/MonitorWindow.h"

namespace korva {

void refreshActivityLog() {}

void updateClientsList() {}

} // namespace korva
