// The users of the open database and the groups that give them their rights.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct GroupDef {
    int32_t Id = 0;
    QString Name;
    int16_t Level = 0;     // 3 full rights, 2 standard, 0 no access
    QString Description;
    QString Params;        // "owner" and "ability" followed by each right number 0..100
};

struct UserDef {
    int32_t Id = 0;
    int32_t Active = 0;    // 1 active
    int32_t GroupId = 0;
    QString Name;
    // The salted verifier of the lower-cased password (see store/PasswordVerifier.h); "" for
    // a user without password. The password itself is never stored.
    QString Password;
    QString Description;
    QString Params;
    int16_t LoggedIn = 0;    // run time only
    int16_t GroupIndex = -1; // run time only: index in gGroups of GroupId
};

// Indexed from 0; the lists may hold more entries than their counts (gUserCount is declared
// with the logged-in user in base/CurrentUser.h).

// Sets every user's GroupIndex from its GroupId (-1 when no group has it).
void neRelinkUserGroups();

} // namespace korva
