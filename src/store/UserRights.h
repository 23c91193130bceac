// What the logged-in user may do: the numbered rights, the administrator test, which folders
// the user's group sees and which objects are restricted to other groups.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FolderInfo;

// Fills the rights 0..99 from the current group's "ability<n>" settings (all 0 without one).
void neLoadAbilities();

// True when the logged-in user's group has full rights, or nobody is logged in where nobody
// could be refused (no database open, or one without users); otherwise false, telling the user
// so when asked to.
bool neIsAdmin(bool showMessage);

// Whether the user at the index may delete records in some way (right 28 or 29): the logged-in
// user by the rights read at login, another (a sharing client the server acts for) by its
// group's settings. Moving records into the Recycle Bin is deleting them.
bool neUserMayDeleteRecords(int32_t userIndex);
// The refusal of a move into the Recycle Bin by a user who may not delete records: told to the
// logged-in user, marked as a refusal by rights for another.
bool neRecycleMoveAllowed(int32_t targetId, int32_t userIndex);

// Whether the current group sees the folder: "root_hide_sdk" 1 hides it from everybody, full
// rights see the rest, and "!hide" lists the groups it is hidden from.
bool neRootVisible(const FolderInfo& folder);

// Whether an object with "only_for_groups" and "groups" settings is offered to the logged-in
// user. Full-rights groups pass unless ignoreFullRights is set.
bool neAllowedForGroups(const QString& params, bool ignoreFullRights);

} // namespace korva
