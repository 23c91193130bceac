// The state each network mode keeps: on a server the table of connected clients, on a client
// the data of its one connection; and bringing menus and caption in line after a mode change.
// The mode itself and the server's facts shown in the caption are in net/NetMode.h; the mark of
// a refusal by folder level is gAccessRefused (store/AccessRefused.h); the blocked state of a
// client is gServerBlocked (shell/WorkModeState.h).
#pragma once

#include <QString>

#include <cstdint>

class QTime;
#include <vector>

namespace korva {

// One open connection of a server, in the order the clients connected.
struct NetClient {
    int32_t id = 0;          // the engine's id of the connection, 1 or more
    QString connectTime;     // local time of the connect
    int32_t messageCount = 0;
    QString lastActivity;    // local time of the last event from this client
    int16_t userIndex = -1;  // index in gUsers once logged in
};

extern std::vector<NetClient> gNetClients; // gNetClientCount follows its size

// A client's connection, set by the connect.
extern int32_t gNetServerPort;
extern int32_t gNetClientId;
extern int16_t gNetServerUser;    // the server's own user index; others' locks are kept under it
extern QString gNetLoginAnswer;   // payload of the last CCRE
extern bool gNetServerClosing;    // the server announced that it closes
extern QString gNetReconnectPar;  // "port", "address", "login", "pass"; memory only

// How long a client waits for its server's answer to a request.
constexpr int32_t netAnswerTimeoutMs = 60000;

// Sequence numbers of a client's requests, counted up for the whole run: database actions
// (DBAC) and changes that wait for the server's consent (DBCH).
extern int32_t gNetActionSequence;
extern int32_t gNetChangeSequence;

// A network client's own table-style choice per folder: "root_vs" and the folder id in decimal
// give a style id, which the folder's table style takes before the folder's own.
extern QString gClientFolderViews;

// Both sides: the whole text of the message that completed the last successful wait.
extern QString gNetLastAnswer;

// The index of the client with the id in gNetClients; -1 when none (the last entry wins).
int16_t netClientIndex(int32_t clientId);

// A time of day as the clients table shows it.
QString netTimeText(const QTime& time);

// After every change of mode: the share item's caption, the menus and the caption.
void netRefreshModeUI();

// Puts every sharing value back to its start: clients, connection, waits, queue, sequences.
void netResetState();

} // namespace korva
