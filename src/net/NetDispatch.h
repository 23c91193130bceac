// Handing one network event to the code that handles it.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Fetches one event, logs it, marks the waits it answers and handles it by its code; a message
// (code 300) by its four-letter command, once it passed the login gates.
void netDispatchEvent(int32_t handle, int32_t textLength);

// Whether a message with the command from the client (0: the server) would be handed to its
// handler in the present mode, or dropped by the gates.
bool netMessageHandled(int32_t clientId, const QString& command);

} // namespace korva
