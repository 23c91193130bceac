#include "net/NetWaits.h"

namespace korva {

// Stand-in: no wait is kept; every wait ends as unknown.
int32_t netWaitAdd(int32_t, const QString&, int32_t, int32_t) { return -1; }
// Stand-in: no wait is kept; every wait ends as unknown.
int16_t netWaitFor(int32_t) { return NetWaitResult::NoSuchWait; }
// Stand-in: no wait is kept.
void netMarkWaits(int32_t, int32_t, const QString&) {}
// Stand-in: no wait is kept.
void netClearWaits() {}

} // namespace korva
