/*
 * Finds a user function's place by searching from the start: the first match wins, and the search
 * ends at the recorded count or the table's size, whichever is smaller.
 */
#include "dialogs/UserFunctionIndex.h"

#include "store/Timers.h"

#include <algorithm>

namespace korva {

int32_t suUserFunctionIndex(int32_t id)
{
    const auto count = std::min<size_t>(size_t(std::max<int16_t>(gUserFuncCount, 0)), gUserFuncs.size());
    for (size_t i = 0; i < count; ++i) {
        if (gUserFuncs[i].Id == id)
            return int32_t(i);
    }
    return -1;
}

} // namespace korva
