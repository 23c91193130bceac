// The logged-in user of the open database, that user's group and rights, and the login state.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

extern int32_t& gCurUser;                     // index in gUsers of the logged-in user, -1 for nobody
extern int32_t& gCurGroup;                    // index in gGroups of that user's group
extern int32_t& gUserCount;                   // users of the open database
extern std::array<uint8_t, 101>& gUserRights; // rights 0..100 of the logged-in user (1 granted)
// Set only while the Switch User command reopens the database: the login window shows even
// where the database would open without one.
extern bool gForceLogin;
// Logins made to source databases during one import (a parameter string): the database's path
// followed by "*l" keeps the user's name, followed by "*i" the user's index.
extern QString gImportLoginCache;

} // namespace korva
