// Beginning to change records: the right to change them now, asked before any change.
#pragma once

#include <QString>

namespace korva {

// True when this program may change the records of the id list (ids separated by blanks) now:
// alone or serving, by the user's access level; as a client, by the server's answer. A grant
// enters the records into the records being changed and the lock table and tells the peers;
// a refusal has been shown to the user.
bool pvBeginRecordEdit(const QString& idList);

// The id the lock table records for the logged-in user; 0 in a database without users.
int32_t pvCurrentUserId();

} // namespace korva
