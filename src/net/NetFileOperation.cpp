// No server connection exists yet: every operation fails at once.
#include "net/NetFileOperation.h"

namespace korva {

void ffnFileOperation(int16_t, const QString&, int32_t&, int32_t& result) { result = 0; }

} // namespace korva
