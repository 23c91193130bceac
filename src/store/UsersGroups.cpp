/*
 * Rebuilds each user's group position from the group id, since positions go stale when groups are
 * deleted.
 */
#include "store/UsersGroups.h"

#include "base/CurrentUser.h"

#include <algorithm>

namespace korva {

void neRelinkUserGroups()
{
    const size_t users = std::min(gUsers.size(), size_t(std::max(gUserCount, 0)));
    const size_t groups = std::min(gGroups.size(), size_t(std::max(gGroupCount, 0)));
    for (size_t u = 0; u < users; ++u) {
        // Reset first, so a user whose group is gone ends with -1 instead of an old position.
        gUsers[u].GroupIndex = -1;
        for (size_t g = 0; g < groups; ++g)
            if (gGroups[g].Id == gUsers[u].GroupId) {
                gUsers[u].GroupIndex = int16_t(g);
                break;
            }
    }
}

} // namespace korva
