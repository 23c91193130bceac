// Permission to change records: asked before the first change of a stored record.
#pragma once

#include <QString>

namespace korva {

// Asks permission to change the records of the blank-separated id list. Alone or serving, each
// readable record must give the logged-in user level 2 or more (a record another user holds
// gives 1); a client asks the server. On permission the records join gChangingRecs and are
// locked for the user; on refusal the user is told and nothing changes.
bool pvBeginRecordEdit(const QString& ids);

} // namespace korva
