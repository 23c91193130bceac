// Messages of the action language to the sharing server.
#pragma once

#include <QString>

namespace korva {

// Sends a four-letter command with its payload to the server.
void netSendToServer(const QString& command, const QString& payload);
// Asks the server ("TIME" or "DATE") and waits for its answer; "" when none comes.
QString askServer(const QString& command);

} // namespace korva
