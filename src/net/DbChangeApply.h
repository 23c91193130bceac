// Applying the DBCH changes of sharing peers on a server or on a client.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Applies one change from the sender (a client id on a server; -1 for the welcome's lock list).
// A server applies a change only from a logged-in client, checks that client's user's rights
// and passes what it applied on to the other clients.
void netApplyDbChange(int32_t senderClientId, const QString& payload);

} // namespace korva
