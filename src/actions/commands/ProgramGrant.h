// The user's permission for scripts of one database to start programs on this computer. It is
// kept in the user's own settings, keyed by the database file, so that a database cannot bring
// it along.
#pragma once

#include <QString>

namespace korva {

// True when the permission is given; otherwise asks the user (naming the program) and keeps a
// Yes. No, Cancel or a closed box refuse this once and ask again next time.
bool askProgramGrant(const QString& program);

} // namespace korva
