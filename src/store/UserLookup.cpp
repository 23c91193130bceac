/*
 * Searches the user and group lists by linear scans over the entries their counters cover, with -1
 * or a null pointer as the answer for nothing found. The pointers lead into the lists themselves,
 * so they must not be kept across a change of the lists. The same lookups decide which ids the
 * storage engine judges a user's reads by.
 */
#include "store/UserLookup.h"

#include "base/CurrentUser.h"
#include "store/Database.h"
#include "store/IdList.h"
#include "store/UsersGroups.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

int32_t groupCount()
{
    return int32_t(std::min(gDatabase.groups.size(), size_t(std::max(gDatabase.groupCount, 0))));
}
int32_t userCount()
{
    return int32_t(std::min(gDatabase.users.size(), size_t(std::max(gUserCount, 0))));
}

} // namespace

int16_t neGroupIndex(int32_t groupId)
{
    for (int32_t i = 0; i < groupCount(); ++i)
        if (gDatabase.groups[size_t(i)].Id == groupId)
            return int16_t(i);
    return -1;
}

int16_t neUserIndex(int32_t userId)
{
    for (int32_t i = 0; i < userCount(); ++i)
        if (gDatabase.users[size_t(i)].Id == userId)
            return int16_t(i);
    return -1;
}

int32_t neUserIndexByName(const QString& name)
{
    int32_t folded = -1;
    int32_t foldedCount = 0;
    for (int32_t i = 0; i < userCount(); ++i) {
        const QString& userName = gDatabase.users[size_t(i)].Name;
        // An exact match ends the search even after a looser one was seen. With users "Anna" and
        // "ANNA", "ANNA" gives 1 and "anna" gives -1, as two fit.
        if (userName == name)
            return i;
        if (userName.compare(name, Qt::CaseInsensitive) == 0) {
            folded = i;
            ++foldedCount;
        }
    }
    return foldedCount == 1 ? folded : -1;
}

QString neGroupNames(const QString& groupIds)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(groupIds.trimmed(), ids, count, QStringLiteral(" "));
    QStringList names;
    for (int32_t id : ids)
        if (const GroupDef* group = groupAtIndex(neGroupIndex(id)))
            names << group->Name;
    return names.join(QStringLiteral(", "));
}

const UserDef* userAtIndex(int32_t index)
{
    return index >= 0 && index < userCount() ? &gDatabase.users[size_t(index)] : nullptr;
}

const GroupDef* groupAtIndex(int32_t index)
{
    return index >= 0 && index < groupCount() ? &gDatabase.groups[size_t(index)] : nullptr;
}

const GroupDef* loggedInGroup() { return gCurUser < 0 ? nullptr : groupAtIndex(gDatabase.curGroup); }

void engineIdentity(int32_t& groupId, int32_t& userId) { engineIdentityOf(gCurUser, groupId, userId); }

void engineIdentityOf(int32_t userIndex, int32_t& groupId, int32_t& userId)
{
    groupId = -1;
    userId = -1;
    const UserDef* user = userAtIndex(userIndex);
    if (!user)
        return;
    const GroupDef* group = groupAtIndex(user->GroupIndex);
    // A user whose GroupIndex is -1 gets no group here and so keeps the own ids; the two zeros are
    // given only with a group of level 3 at hand.
    const bool fullRights = group && group->Level == 3;
    groupId = fullRights ? 0 : user->GroupId;
    userId = fullRights ? 0 : user->Id;
}

} // namespace korva
