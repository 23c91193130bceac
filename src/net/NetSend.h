// Handing messages to the engine: to the server, or from a server to one client; and what of a
// message may be logged.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

// Id that names the server as the destination of a message (no client has it).
constexpr int32_t netServerDestination = 0;

// Sends the command and its payload to the client; answers the engine's error code.
int32_t netSendToClient(int32_t clientId, const QString& command, const QString& payload);

// Hands the whole message to the engine: to the server for netServerDestination, else to that
// client. Answers the engine's error code (0 sent).
int32_t netTransmit(int32_t destination, const QString& text);

// Takes every message in place of the engine while set (tests); an empty hook gives them back
// to the engine. The hook answers the error code the engine would.
using NetTransmitHook = std::function<int32_t(int32_t destination, const QString& text)>;
void netSetTransmitHook(NetTransmitHook hook);

// The text to log for a message: a login or a password change ends before its password field.
QString netLoggableMessage(const QString& command, const QString& payload);

} // namespace korva
