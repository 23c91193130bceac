// Permissions the user gives the scripts of one database on this computer (to change files, to
// start programs). They live in the user's own settings, keyed by the database file, so that a
// database cannot bring a permission along.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// True when given; otherwise asks the question (text group, item 0, "[*]" filled with subject)
// and keeps a Yes. No, Cancel or a closed box refuse this once and ask again next time.
bool askScriptGrant(const QString& keyPrefix, int16_t questionGroup, const QString& subject);

} // namespace korva
