// Serving the open database to other copies of the program.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace korva {

// Starts serving the open database on the port (administrators only, after saving everything);
// sets gNetMode to 1 on success, else tells the user why not. True when the program serves the
// database afterwards.
bool netShareStart(int32_t port);
// Tells the clients, stops serving and empties the clients table.
void netShareStop();

// Events of the engine on a server.
void netOnClientConnected(int32_t clientId, const QString& address);
void netOnClientDisconnected(int32_t clientId);
void netOnFileElementEvent(int32_t clientId, const QString& text);
// Frees the locks the user held and tells the other clients (a client that left).
void netReleaseClientLocks(int32_t userIndex);

// Messages of clients on a server.
void netOnClientInfo(int16_t clientIndex, const QString& payload);
void netServeDbAction(int32_t clientId, const QString& action, int32_t sequence);
// TIME, DATE and CNAM, answered at once.
void netAnswerSmallRequest(int32_t clientId, const QString& command);

} // namespace korva
