/*
 * Edits the user and group lists in memory and answers each attempt with an AdminResult. An
 * operation first asks whether the acting user may administer and whether the index exists, then
 * applies its own refusals, and writes to gDatabase only after the last of them, so a refused call
 * leaves the lists as they were. Users refer to groups by id, while GroupIndex is a derived
 * position that is rebuilt after a change. Changes that could remove the last administrator are
 * rehearsed on copies. The positions in gCurUser and gDatabase.curGroup are corrected when an
 * earlier entry is deleted.
 */
#include "store/UserAdmin.h"

#include "base/CurrentUser.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/HeadStream.h"
#include "store/PasswordVerifier.h"
#include "store/UserRights.h"
#include "store/UsersGroups.h"

#include <algorithm>
#include <functional>

namespace korva {

namespace {

constexpr int storedRightKeys = 100; // "ability0" .. "ability99"; "ability100" marks the defaults as given
const QString abilityPrefix = QStringLiteral("ability");

// The list and its counter are separate, so the smaller of the two bounds the loops and index
// checks below. A negative counter is raised to 0 before the cast, since size_t(-1) would be huge
// and the vector's size would win.
size_t storedUserCount()
{
    return std::min(gDatabase.users.size(), size_t(std::max(gUserCount, 0)));
}
size_t storedGroupCount()
{
    return std::min(gDatabase.groups.size(), size_t(std::max(gDatabase.groupCount, 0)));
}
bool isUserIndex(int32_t index) { return index >= 0 && size_t(index) < storedUserCount(); }
bool isGroupIndex(int32_t index) { return index >= 0 && size_t(index) < storedGroupCount(); }

// Whether some active user belongs to a full-rights group.
bool hasAdministrator(const std::vector<UserDef>& users, size_t userTotal, const std::vector<GroupDef>& groups,
    size_t groupTotal)
{
    // Membership is matched by GroupId, not GroupIndex, so the answer also holds for lists changed
    // but not yet relinked, as the copies in keepsAnAdministrator are.
    for (size_t u = 0; u < userTotal; ++u) {
        if (users[u].Active != 1)
            continue;
        for (size_t g = 0; g < groupTotal; ++g)
            if (groups[g].Id == users[u].GroupId && groups[g].Level == accessFull)
                return true;
    }
    return false;
}

// False when the change, tried on copies of the lists, would take away the last active user of
// a full-rights group that the database has now.
bool keepsAnAdministrator(const std::function<void(std::vector<UserDef>&, std::vector<GroupDef>&)>& change)
{
    // A database without an administrator has none to lose. Without this exit, lowering a group's
    // level in a database without users would be refused, as the copies could not show one either.
    if (!hasAdministrator(gDatabase.users, storedUserCount(), gDatabase.groups, storedGroupCount()))
        return true;
    std::vector<UserDef> users(
        gDatabase.users.begin(), gDatabase.users.begin() + std::ptrdiff_t(storedUserCount()));
    std::vector<GroupDef> groups(
        gDatabase.groups.begin(), gDatabase.groups.begin() + std::ptrdiff_t(storedGroupCount()));
    change(users, groups);
    return hasAdministrator(users, users.size(), groups, groups.size());
}

// The next id from the head's counter under key, passed over ids already taken; the counter
// then names the id after it.
int32_t takeNextId(const QString& key, const std::function<bool(int32_t)>& taken)
{
    // With the counter at 5 and ids 5 and 6 in use, the loop stops at 7, and 8 is stored for the
    // next call.
    int32_t id = ParGetNum(gDbHead.Params, key);
    while (taken(id))
        ++id;
    ParSet(gDbHead.Params, key, QString::number(id + 1));
    return id;
}

bool userIdTaken(int32_t id)
{
    return std::any_of(gDatabase.users.begin(), gDatabase.users.begin() + std::ptrdiff_t(storedUserCount()),
        [id](const UserDef& u) { return u.Id == id; });
}

bool groupIdTaken(int32_t id)
{
    return std::any_of(gDatabase.groups.begin(),
        gDatabase.groups.begin() + std::ptrdiff_t(storedGroupCount()),
        [id](const GroupDef& g) { return g.Id == id; });
}

// A name may be stored when it is not blank and no other entry has it. User names are logins:
// they differ in more than letter case, so that a login names one user whichever case it is
// typed in.
template <class Entry>
bool nameFree(const std::vector<Entry>& list, size_t count, int32_t index, const QString& name,
    Qt::CaseSensitivity sameWhen = Qt::CaseSensitive)
{
    if (name.trimmed().isEmpty())
        return false;
    // An entry is not compared with itself, so a user named "Anna" can be renamed to "anna", while
    // a second user cannot take that name. Blanks around a name count in the comparison, as only
    // the test above trims.
    for (size_t i = 0; i < count; ++i)
        if (int32_t(i) != index && list[i].Name.compare(name, sameWhen) == 0)
            return false;
    return true;
}

// Done when the acting user may change the user (or group) at the index and it exists.
AdminResult userChange(int32_t index)
{
    if (!mayAdministerUsers())
        return AdminResult::NotAllowed;
    return isUserIndex(index) ? AdminResult::Done : AdminResult::NoSuchEntry;
}

AdminResult groupChange(int32_t index)
{
    if (!mayAdministerUsers())
        return AdminResult::NotAllowed;
    return isGroupIndex(index) ? AdminResult::Done : AdminResult::NoSuchEntry;
}

// Every change ends with the groups relinked.
AdminResult changed()
{
    neRelinkUserGroups();
    return AdminResult::Done;
}

} // namespace

// The false keeps neIsAdmin from showing its message; the refusal reaches the caller as
// NotAllowed. suHasRight is asked only when the administrator test has passed.
bool mayAdministerUsers() { return neIsAdmin(false) && suHasRight(manageUsersRight); }

AdminResult adminAddUser(int32_t groupIndex, int32_t& newIndex)
{
    newIndex = -1;
    if (!mayAdministerUsers())
        return AdminResult::NotAllowed;
    if (!isGroupIndex(groupIndex))
        return AdminResult::NoSuchEntry;
    UserDef user;
    // The id is taken only after the checks, because takeNextId moves the stored counter on
    // whether or not an entry is added afterwards.
    user.Id = takeNextId(QStringLiteral("fmuserlastid"), userIdTaken);
    user.Active = 1;
    user.LoggedIn = 0;
    user.GroupId = gDatabase.groups[size_t(groupIndex)].Id;
    user.Name = QStringLiteral("Noname") + QString::number(user.Id);
    // Entries beyond the counter are dropped first, so the new one lands directly behind the
    // counted ones. With 5 entries and a counter of 3, the list shrinks to 3, the user goes to
    // index 3 and the counter becomes 4.
    gDatabase.users.resize(storedUserCount());
    gDatabase.users.push_back(user);
    gUserCount = int32_t(gDatabase.users.size());
    newIndex = gUserCount - 1;
    return changed();
}

AdminResult adminAddGroup(int32_t& newIndex)
{
    newIndex = -1;
    if (!mayAdministerUsers())
        return AdminResult::NotAllowed;
    GroupDef group;
    group.Id = takeNextId(QStringLiteral("fmgrouplastid"), groupIdTaken);
    group.Level = 2;
    group.Name = QStringLiteral("New Group ") + QString::number(group.Id);
    neEnsureGroupRights(group.Params);
    gDatabase.groups.resize(storedGroupCount());
    gDatabase.groups.push_back(group);
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    newIndex = gDatabase.groupCount - 1;
    return changed();
}

AdminResult adminDeleteUser(int32_t index)
{
    if (const AdminResult refused = userChange(index); refused != AdminResult::Done)
        return refused;
    if (index == 0)
        return AdminResult::FirstUser;
    if (index == gCurUser)
        return AdminResult::OwnEntry;
    if (!keepsAnAdministrator([index](auto& users, auto&) { users.erase(users.begin() + index); }))
        return AdminResult::LastAdministrator;
    gDatabase.users.resize(storedUserCount());
    gDatabase.users.erase(gDatabase.users.begin() + index);
    gUserCount = int32_t(gDatabase.users.size());
    // Entries behind the deleted one move up by one. Logged in at 4 and deleting 2, the user is
    // found at 3 afterwards; a gCurUser of -1 is not above any index and stays.
    if (gCurUser > index)
        --gCurUser;
    return changed();
}

AdminResult adminDeleteGroup(int32_t index)
{
    if (const AdminResult refused = groupChange(index); refused != AdminResult::Done)
        return refused;
    if (index == 0)
        return AdminResult::SystemGroup;
    const int32_t id = gDatabase.groups[size_t(index)].Id;
    // Inactive users count too, since their GroupId could otherwise be left naming no group. A
    // group that passes has no members, so its removal cannot cost the last administrator and
    // needs no rehearsal.
    if (std::any_of(gDatabase.users.begin(), gDatabase.users.begin() + std::ptrdiff_t(storedUserCount()),
            [id](const UserDef& u) { return u.GroupId == id; }))
        return AdminResult::GroupHasUsers;
    gDatabase.groups.resize(storedGroupCount());
    gDatabase.groups.erase(gDatabase.groups.begin() + index);
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    // Relinking comes before the correction of curGroup, because the fallback below reads the
    // user's GroupIndex, which must already be a position in the shortened list.
    neRelinkUserGroups();
    // The group the rights were loaded from follows its move; when it was this one (the user has
    // changed groups since), the user's group stands in for it.
    if (gDatabase.curGroup > index)
        --gDatabase.curGroup;
    else if (gDatabase.curGroup == index)
        gDatabase.curGroup = isUserIndex(gCurUser) ? gDatabase.users[size_t(gCurUser)].GroupIndex : -1;
    return AdminResult::Done;
}

AdminResult adminRenameUser(int32_t index, const QString& name)
{
    if (const AdminResult refused = userChange(index); refused != AdminResult::Done)
        return refused;
    // Letter case is ignored here, unlike in the group rename: neUserIndexByName falls back to a
    // match without case and gives up when two users fit.
    if (!nameFree(gDatabase.users, storedUserCount(), index, name, Qt::CaseInsensitive))
        return AdminResult::BadName;
    gDatabase.users[size_t(index)].Name = name;
    return changed();
}

AdminResult adminSetUserDescription(int32_t index, const QString& description)
{
    if (const AdminResult refused = userChange(index); refused != AdminResult::Done)
        return refused;
    gDatabase.users[size_t(index)].Description = description;
    return changed();
}

AdminResult adminSetUserActive(int32_t index, bool active)
{
    if (const AdminResult refused = userChange(index); refused != AdminResult::Done)
        return refused;
    if (index == 0 && !active)
        return AdminResult::FirstUser;
    if (!active && !keepsAnAdministrator([index](auto& users, auto&) { users[size_t(index)].Active = 0; }))
        return AdminResult::LastAdministrator;
    gDatabase.users[size_t(index)].Active = active ? 1 : 0;
    return changed();
}

AdminResult adminSetUserGroup(int32_t index, int32_t groupIndex)
{
    if (const AdminResult refused = userChange(index); refused != AdminResult::Done)
        return refused;
    if (!isGroupIndex(groupIndex))
        return AdminResult::NoSuchEntry;
    // The id is stored rather than the position, because positions shift when a group is deleted.
    const int32_t groupId = gDatabase.groups[size_t(groupIndex)].Id;
    // Naming the group the first user is already in passes, so saving unchanged settings is not
    // refused.
    if (index == 0 && gDatabase.users[0].GroupId != groupId)
        return AdminResult::FirstUser;
    if (!keepsAnAdministrator([index, groupId](auto& users, auto&) { users[size_t(index)].GroupId = groupId; }))
        return AdminResult::LastAdministrator;
    gDatabase.users[size_t(index)].GroupId = groupId;
    return changed();
}

AdminResult adminSetUserPassword(int32_t index, const QString& verifier)
{
    if (const AdminResult refused = userChange(index); refused != AdminResult::Done)
        return refused;
    if (!verifier.isEmpty() && !isPasswordVerifier(verifier))
        return AdminResult::BadPassword;
    gDatabase.users[size_t(index)].Password = verifier;
    return changed();
}

AdminResult adminRenameGroup(int32_t index, const QString& name)
{
    if (const AdminResult refused = groupChange(index); refused != AdminResult::Done)
        return refused;
    if (index == 0)
        return AdminResult::SystemGroup;
    if (!nameFree(gDatabase.groups, storedGroupCount(), index, name))
        return AdminResult::BadName;
    gDatabase.groups[size_t(index)].Name = name;
    return changed();
}

AdminResult adminSetGroupLevel(int32_t index, int16_t level)
{
    if (const AdminResult refused = groupChange(index); refused != AdminResult::Done)
        return refused;
    if (level < 0 || level > accessFull)
        return AdminResult::NoSuchEntry;
    if (index == 0 && gDatabase.groups[0].Level != level)
        return AdminResult::SystemGroup;
    if (!keepsAnAdministrator([index, level](auto&, auto& groups) { groups[size_t(index)].Level = level; }))
        return AdminResult::LastAdministrator;
    gDatabase.groups[size_t(index)].Level = level;
    return changed();
}

AdminResult adminSetGroupDescription(int32_t index, const QString& description)
{
    if (const AdminResult refused = groupChange(index); refused != AdminResult::Done)
        return refused;
    gDatabase.groups[size_t(index)].Description = description;
    return changed();
}

AdminResult adminSetGroupSwitch(int32_t index, const QString& key, bool on)
{
    if (const AdminResult refused = groupChange(index); refused != AdminResult::Done)
        return refused;
    const bool owner = key == QLatin1String(groupOwnerSwitch);
    // Limiting the keys to these two keeps a caller from writing rights or other settings through
    // this routine.
    if (!owner && key != QLatin1String(groupBlockRootSwitch))
        return AdminResult::NoSuchEntry;
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    QString& params = gDatabase.groups[size_t(index)].Params;
    // The stored text is compared, so for group 0 "owner" can be written only with the value it
    // already has, while "block_root" stays free to change.
    if (index == 0 && owner && ParGet(params, key) != value)
        return AdminResult::SystemGroup;
    ParSet(params, key, value);
    return changed();
}

AdminResult adminSetGroupRights(int32_t index, const QString& rights)
{
    if (const AdminResult refused = groupChange(index); refused != AdminResult::Done)
        return refused;
    QString& params = gDatabase.groups[size_t(index)].Params;
    // The loop runs over the fixed key range, not over what rights contains, so a right switched
    // on earlier and now left out is switched off. gUserRights is not touched here;
    // neLoadAbilities fills it from these settings.
    for (int right = 0; right < storedRightKeys; ++right) {
        const QString key = abilityPrefix + QString::number(right);
        ParSet(params, key, ParGet(rights, key) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    }
    ParSet(params, abilityPrefix + QString::number(storedRightKeys), QStringLiteral("1"));
    return changed();
}

} // namespace korva
