// Requests of a sharing client that its server carries out, and the guard of operations that
// only run on a database used alone.
#pragma once

#include "store/RecordData.h"

#include <QString>

namespace korva {

// The record a server made for this client's last "new_record" request; Id -1 when none.
extern RecordData gNetNewRecord;

// A client sends the action to its server and waits for the answer (60 s at most). False
// while another request waits or when the server did not carry it out.
bool netSendDbAction(const QString& action);

// True only while the open database is neither served nor opened from a server; otherwise
// false, after a message unless silent.
bool netRequireLocal(bool silent);

} // namespace korva
