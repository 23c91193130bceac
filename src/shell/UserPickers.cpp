#include "shell/UserPickers.h"

namespace korva {

// Stand-in: the user list is not built yet; the choice counts as cancelled.
int32_t suPickUser(int32_t currentUserId)
{
    return currentUserId;
}

// Stand-in: the group list is not built yet; the choice counts as cancelled.
QString suPickUserGroups(const QString& selection)
{
    return selection;
}

} // namespace korva
