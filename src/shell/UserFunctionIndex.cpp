/*
 * Linear search by id: gives the first match's position in gUserFuncs, or -1.
 */
#include "shell/UserFunctionIndex.h"

#include "store/UserFunctions.h"

namespace korva {

int32_t suUserFunctionIndex(int32_t id)
{
    for (size_t i = 0; i < gUserFuncs.size(); ++i) {
        if (gUserFuncs[i].Id == id)
            return int32_t(i);
    }
    return -1;
}

} // namespace korva
