// Finding the users and groups of the open database.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct GroupDef;
struct UserDef;

// Index of the first group or user with that id; -1 when there is none.
int16_t neGroupIndex(int32_t groupId);
int16_t neUserIndex(int32_t userId);

// Index of the user a login name names: the user with exactly that name, else the one user
// whose name differs from it only in letter case; -1 when none (or, in a file written before
// names were kept unique regardless of case, when several differ from it only in case).
int32_t neUserIndexByName(const QString& name);

// The names of the groups among the blank-separated ids, in the order given, joined by ", ";
// ids of no group are skipped.
QString neGroupNames(const QString& groupIds);

// The user or group at an index; nullptr outside the lists.
const UserDef* userAtIndex(int32_t index);
const GroupDef* groupAtIndex(int32_t index);
// The logged-in user's group; nullptr while nobody is logged in.
const GroupDef* loggedInGroup();
// The group id and user id the storage engine judges the logged-in user's reads by: 0 and 0
// (every record readable) for a full-rights group; nobody logged in reads as no user of no
// group (-1 and -1), as the record reader does.
void engineIdentity(int32_t& groupId, int32_t& userId);
// The same for the user at the index (a sharing client's user on the server).
void engineIdentityOf(int32_t userIndex, int32_t& groupId, int32_t& userId);

} // namespace korva
