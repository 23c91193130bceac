// Messages of a client to its sharing server.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Sends a four-letter command with its payload to the server; answers the engine's error code.
int32_t netSendToServer(const QString& command, const QString& payload);
// Sends to the server and waits for the wait added before (its answer in gNetLastAnswer). A
// message the engine could not send gets no answer: the wait ends at once as timed out.
int16_t netSendAndWait(const QString& command, const QString& payload, int32_t waitId);
// Asks the server ("TIME" or "DATE") and waits for its answer (60 s at most): the whole text of
// the answer, command included; "" when none comes.
QString askServer(const QString& command);

} // namespace korva
