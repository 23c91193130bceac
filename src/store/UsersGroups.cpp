#include "store/UsersGroups.h"

#include "base/CurrentUser.h"
#include "store/Database.h"

#include <algorithm>

namespace korva {

void neRelinkUserGroups()
{
    const size_t users = std::min(gDatabase.users.size(), size_t(std::max(gUserCount, 0)));
    const size_t groups = std::min(gDatabase.groups.size(), size_t(std::max(gDatabase.groupCount, 0)));
    for (size_t u = 0; u < users; ++u) {
        gDatabase.users[u].GroupIndex = -1;
        for (size_t g = 0; g < groups; ++g)
            if (gDatabase.groups[g].Id == gDatabase.users[u].GroupId) {
                gDatabase.users[u].GroupIndex = int16_t(g);
                break;
            }
    }
}

} // namespace korva
