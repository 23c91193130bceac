// The least version the action language needs: a record's level is its user's group level
// (full rights in a database without users); folder and record access rules come with the
// access-level operations.
#include "store/RecordAccess.h"

#include "store/CurrentUser.h"
#include "store/RecordLocks.h"
#include "store/UsersGroups.h"

namespace korva {

namespace {

constexpr int16_t fullLevel = 3;

} // namespace

int16_t qeRecordAccessById(int32_t, bool, int32_t userIndex)
{
    if (gUserCount == 0)
        return fullLevel;
    const int32_t u = userIndex < 0 ? gCurUser : userIndex;
    if (u < 0 || size_t(u) >= gUsers.size())
        return 0;
    const int16_t g = gUsers[size_t(u)].GroupIndex;
    return g >= 0 && size_t(g) < gGroups.size() ? gGroups[size_t(g)].Level : int16_t(0);
}

void neLockRecord(int32_t userId, int32_t recordId)
{
    for (int32_t i = 0; i < gRecLockCount && size_t(i) < gRecLocks.size(); ++i) {
        if (gRecLocks[size_t(i)].RecordId == recordId)
            return;
    }
    if (size_t(gRecLockCount) >= gRecLocks.size())
        gRecLocks.resize(size_t(gRecLockCount) + 1);
    gRecLocks[size_t(gRecLockCount)] = {recordId, userId};
    ++gRecLockCount;
}

} // namespace korva
