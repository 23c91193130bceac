// Changing the users, groups and rights of the open database. Every change is checked here, not
// only by the window that offers it: only a logged-in user of a full-rights group who holds the
// right to manage users and groups (40) may make one (or anybody in a database without users),
// the system group and the first user keep their fixed parts, and no change leaves the database
// without an active user of a full-rights group. A change made is in the lists at once (the
// groups relinked); the head write stores it. No routine here takes or logs a password.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

enum class AdminResult {
    Done,
    NotAllowed,        // the acting user may not manage users and groups
    NoSuchEntry,       // no user or group at the index, or an unknown switch or level
    FirstUser,         // the first user cannot be deleted, moved or made inactive
    SystemGroup,       // the system group cannot be deleted, renamed, lowered or lose "owner"
    GroupHasUsers,     // a group that still has users cannot be deleted
    LastAdministrator, // the change would leave no active user of a full-rights group
    OwnEntry,          // the logged-in user cannot delete the own entry
    BadName,           // an empty name, or one another entry of the list has (same case)
    BadPassword,       // not a password verifier
};

// The right to manage users and groups, as every routine below checks it.
inline constexpr int manageUsersRight = 40;
// The group switches a group's parameter string keeps besides its rights.
inline constexpr const char* groupOwnerSwitch = "owner";
inline constexpr const char* groupBlockRootSwitch = "block_root";

// True when the acting user may change users, groups and rights.
bool mayAdministerUsers();

// A new active user "Noname<id>" without password in the group at groupIndex, its id taken from
// the database's "fmuserlastid" (an id some user has already is passed over); newIndex answers
// its place in gUsers.
[[nodiscard]] AdminResult adminAddUser(int32_t groupIndex, int32_t& newIndex);
// A new group "New Group <id>" of standard access with every right, its id from
// "fmgrouplastid"; newIndex answers its place in gGroups.
[[nodiscard]] AdminResult adminAddGroup(int32_t& newIndex);
// Removes the user or group; later entries move up, and the logged-in user's indexes follow.
[[nodiscard]] AdminResult adminDeleteUser(int32_t index);
[[nodiscard]] AdminResult adminDeleteGroup(int32_t index);

[[nodiscard]] AdminResult adminRenameUser(int32_t index, const QString& name);
[[nodiscard]] AdminResult adminSetUserDescription(int32_t index, const QString& description);
[[nodiscard]] AdminResult adminSetUserActive(int32_t index, bool active);
[[nodiscard]] AdminResult adminSetUserGroup(int32_t index, int32_t groupIndex);
// verifier: a password verifier (store/PasswordVerifier.h), or "" for no password.
[[nodiscard]] AdminResult adminSetUserPassword(int32_t index, const QString& verifier);

[[nodiscard]] AdminResult adminRenameGroup(int32_t index, const QString& name);
// level: 0 no access .. 3 full rights.
[[nodiscard]] AdminResult adminSetGroupLevel(int32_t index, int16_t level);
[[nodiscard]] AdminResult adminSetGroupDescription(int32_t index, const QString& description);
// key: groupOwnerSwitch or groupBlockRootSwitch.
[[nodiscard]] AdminResult adminSetGroupSwitch(int32_t index, const QString& key, bool on);
// Takes the rights "ability0" .. "ability99" of rights into the group; a right missing there, or
// holding anything but "1", is stored refused ("0"). "ability100" is kept set (the rights are no
// longer the defaults to fill in); the group's other settings stay.
[[nodiscard]] AdminResult adminSetGroupRights(int32_t index, const QString& rights);

} // namespace korva
