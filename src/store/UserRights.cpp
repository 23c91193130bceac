/*
 * Answers what a user may do from the group's level and from settings in parameter strings. The
 * numbered rights of the current group are copied into gUserRights, so a later change of the
 * group's settings shows there only after neLoadAbilities has run again. The current group's
 * level, and the deletion rights of another user, are read from the lists at each check.
 */
#include "store/UserRights.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderAncestry.h"
#include "store/FolderInfo.h"
#include "store/IdList.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

namespace korva {

namespace {

constexpr int loadedRights = 100; // rights 0..99; right 100 is never granted
constexpr int rightDeleteFromMenu = 28;
constexpr int rightDeleteWithKey = 29;

bool currentGroupHasFullRights()
{
    const GroupDef* group = loggedInGroup();
    return group && group->Level == accessFull;
}

} // namespace

void neLoadAbilities()
{
    // Cleared first, so that without a group no right of an earlier user remains, and entries from
    // 100 on stay 0.
    gUserRights.fill(0);
    const GroupDef* group = loggedInGroup();
    if (!group)
        return;
    for (int n = 0; n < loadedRights; ++n)
        gUserRights[size_t(n)] = uint8_t(ParGetNum(group->Params, QStringLiteral("ability") + QString::number(n)));
}

bool neUserMayDeleteRecords(int32_t userIndex)
{
    if (userIndex == gCurUser)
        return suMayDeleteRecords();
    const UserDef* user = userAtIndex(userIndex);
    const GroupDef* group = user ? groupAtIndex(neGroupIndex(user->GroupId)) : nullptr;
    if (!group)
        return false;
    // A right counts only when the program has it enabled and the group's setting is exactly 1;
    // either deletion right is then enough.
    const auto granted = [group](int right) {
        return gProgram.rightEnabled[size_t(right)] != 0
            && ParGetNum(group->Params, QStringLiteral("ability") + QString::number(right)) == 1;
    };
    return granted(rightDeleteFromMenu) || granted(rightDeleteWithKey);
}

bool neRecycleMoveAllowed(int32_t targetId, int32_t userIndex)
{
    // The rights are asked about only when a bin exists and the target lies in it; other moves
    // pass untested.
    if (gDatabase.head.RecycleBinId <= 0 || !qeFolderIsUnder(targetId, gDatabase.head.RecycleBinId)
        || neUserMayDeleteRecords(userIndex))
        return true;
    gDatabase.accessRefused = -1;
    if (userIndex == gCurUser)
        suMsgBox(txGetText(3960, 1), MsgBoxExclamation);
    return false;
}

bool neIsAdmin(bool showMessage)
{
    // As for the numbered rights: nobody logged in is an administrator only where nobody could
    // be refused (no database open, or one without users).
    const bool nobodyToRefuse = gDbClosed != 0 || gUserCount == 0;
    if (currentGroupHasFullRights() || (gCurUser < 0 && nobodyToRefuse))
        return true;
    if (showMessage)
        suMsgBox(txGetText(2548, 0), MsgBoxOkOnly | MsgBoxInformation);
    return false;
}

bool neRootVisible(const FolderInfo& folder)
{
    if (ParGetNum(folder.Params, QStringLiteral("root_hide_sdk")) == 1)
        return false;
    if (gCurUser < 0 || currentGroupHasFullRights())
        return true;
    // A missing group at this point means that curGroup lies outside the list although a user is
    // logged in; the folder is then shown.
    const GroupDef* group = loggedInGroup();
    return !group || !pvListHasId(ParGet(folder.Params, QStringLiteral("!hide")).trimmed(), group->Id);
}

bool neAllowedForGroups(const QString& params, bool ignoreFullRights)
{
    if (!ignoreFullRights && currentGroupHasFullRights())
        return true;
    if (ParGetNum(params, QStringLiteral("only_for_groups")) != 1)
        return true;
    const UserDef* user = userAtIndex(gCurUser);
    // With nobody logged in, user is null and a restricted object is refused.
    return user && pvListHasId(ParGet(params, QStringLiteral("groups")), user->GroupId);
}

} // namespace korva
