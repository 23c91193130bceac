// Sending a message to one client of a server.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Sends the command and its payload to the client; answers the engine's error code.
int32_t netSendToClient(int32_t clientId, const QString& command, const QString& payload);

// The text to log for a message: a login or a password change ends before its password field.
QString netLoggableMessage(const QString& command, const QString& payload);

} // namespace korva
