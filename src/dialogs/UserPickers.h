// Choosing one user or a set of user groups from the database's lists.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The id of the chosen user; the current id when cancelled.
int32_t suPickUser(int32_t currentUserId);
// The chosen groups as their ids separated by single blanks, in table order; the selection as
// given when cancelled.
QString suPickUserGroups(const QString& selection);

} // namespace korva
