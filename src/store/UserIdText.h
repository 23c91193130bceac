// The decimal texts of user ids, as stamps and owners hold them.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The decimal text of a user id. A run of new or saved records is made by one user for one
// owner: the texts of the last two ids asked for are kept, and each record shares them.
QString userIdText(int32_t id);

} // namespace korva
