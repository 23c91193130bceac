// The logged-in user of the open database, that user's group and rights, and the login state.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

extern int32_t& gCurUser;                     // index in gUsers of the logged-in user, -1 for nobody
extern int32_t& gUserCount;                   // users of the open database
extern std::array<uint8_t, 101>& gUserRights; // rights 0..100 of the logged-in user (1 granted)

} // namespace korva
