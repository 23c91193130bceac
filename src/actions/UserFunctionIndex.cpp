/*
 * Searches from the front, within the smaller of the stored count and the real list size; a
 * negative count finds nothing.
 */
#include "actions/UserFunctionIndex.h"

#include "store/Database.h"
#include "store/Timers.h"

#include <algorithm>

namespace korva {

int32_t suUserFunctionIndex(int32_t id)
{
    const auto count
        = std::min<size_t>(size_t(std::max<int16_t>(gDatabase.userFuncCount, 0)), gDatabase.userFuncs.size());
    for (size_t i = 0; i < count; ++i) {
        if (gDatabase.userFuncs[i].Id == id)
            return int32_t(i);
    }
    return -1;
}

} // namespace korva
