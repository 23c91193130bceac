/*
 * Holds the program-wide timers and user functions; both id counters start at 1.
 */
#include "actions/Timers.h"

namespace korva {

std::vector<TimerDef> gTimers;
int16_t gTimerCount = 0;
int32_t gNextTimerId = 1;
std::vector<UserFunction> gUserFuncs;
int16_t gUserFuncCount = 0;
int32_t gNextUserFuncId = 1;

} // namespace korva
