// Sending database changes to sharing peers.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// A client sends "DBCH" with the payload to the server. Without wait it answers whether the
// message could be sent (false when the connection is gone or the message too large); with wait (the start of an edit) it waits up to 60 s for the server's consent, showing the
// progress display at once unless quietProgress. False, sending nothing, while the main window
// is rebuilt after a load; false when the server refused or did not answer.
bool netSendDbChange(const QString& payload, bool wait, bool quietProgress = false);
// Why a change that netSendDbChange could not send was not stored, for the user.
QString netUnsentChangeText();
// A server sends the command followed by the payload to every client but the one given
// (0 or -1 send to all).
void netSendToOthers(int32_t skipClient, const QString& command, const QString& payload);

} // namespace korva
