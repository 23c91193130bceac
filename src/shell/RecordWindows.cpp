#include "shell/RecordWindows.h"

namespace korva {

int16_t gRecWindowsStale = -1;

} // namespace korva
