// What the logged-in user may do: the numbered rights, the administrator test, which folders
// the user's group sees and which objects are restricted to other groups.
#pragma once

#include <QString>

namespace korva {

struct FolderInfo;

// Fills the rights 0..99 from the current group's "ability<n>" settings (all 0 without one).
void neLoadAbilities();

// True when the logged-in user's group has full rights, or nobody is logged in where nobody
// could be refused (no database open, or one without users); otherwise false, telling the user
// so when asked to.
bool neIsAdmin(bool showMessage);

// Whether the current group sees the folder: "root_hide_sdk" 1 hides it from everybody, full
// rights see the rest, and "!hide" lists the groups it is hidden from.
bool neRootVisible(const FolderInfo& folder);

// Whether an object with "only_for_groups" and "groups" settings is offered to the logged-in
// user. Full-rights groups pass unless ignoreFullRights is set.
bool neAllowedForGroups(const QString& params, bool ignoreFullRights);

} // namespace korva
