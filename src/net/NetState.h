// The state each network mode keeps: on a server the table of connected clients, on a client
// the data of its one connection; and bringing menus and caption in line after a mode change.
// The mode itself and the server's facts shown in the caption are in store/NetMode.h; the mark of
// a refusal by folder level is gDatabase.accessRefused; the blocked state of a client is
// gProgram.serverBlocked (base/WorkModeState.h). The folder's state for the whole run is held by
// gNetState; each group of its members belongs to the module whose header is named above it.
#pragma once

#include "net/FailedMails.h"
#include "net/NetWaits.h"
#include "net/OutlookAccess.h"
#include "net/SmtpClient.h"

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
    QString address;         // the client's network address
};

struct NetState {
    std::vector<NetClient> netClients; // gDatabase.netClientCount follows its size
    // A client's connection, set by the connect.
    int32_t netServerPort = 0;
    int32_t netClientId = 0;
    int16_t netServerUser = -1; // the server's own user index; others' locks are kept under it
    QString netLoginAnswer; // payload of the last CCRE
    bool netServerClosing = false; // the server announced that it closes
    QString netReconnectPar; // "port", "address", "login", "pass"; memory only
    // Sequence numbers of a client's requests, counted up for the whole run: database actions
    // (DBAC) and changes that wait for the server's consent (DBCH).
    int32_t netActionSequence = 0;
    int32_t netChangeSequence = 0;
    // Both sides: the whole text of the message that completed the last successful wait.
    QString netLastAnswer;

    // net/FailedMails.h
    // The entries in the order of their failure (the count is its size).
    std::vector<FailedMail> failedMails;
    // The last id given: 0 at start; ids begin at 1 and are never reused in a run.
    int32_t failedMailLastId = 0;

    // net/NetWaits.h
    std::vector<NetWait> netWaits; // gNetWaitCount follows its size
    int32_t netNextWaitId = 0; // counts up for the whole run

    // net/OutlookAccess.h
    // True while the last contacts choice counts as cancelled; false when the program starts.
    bool outlookContactsCancel = false;

    // net/SmtpClient.h
    // The failure text of the last connect or send; empty when it succeeded.
    QString poSendMailErrorSS;
    // True after a connection without failure; disconnecting leaves it as it is.
    bool poSendMailConnected = false;
};

extern NetState gNetState;

// How long a client waits for its server's answer to a request.
constexpr int32_t netAnswerTimeoutMs = 60000;

// A network client's own table-style choice per folder: "root_vs" and the folder id in decimal
// give a style id, which the folder's table style takes before the folder's own.
extern QString gClientFolderViews;

// The index of the client with the id in gNetClients; -1 when none (the last entry wins).
int16_t netClientIndex(int32_t clientId);

// A time of day as the clients table shows it.
QString netTimeText(const QTime& time);

// After every change of mode: the share item's caption, the menus and the caption.
void netRefreshModeUI();

// Puts every sharing value back to its start: clients, connection, waits, queue, sequences.
void netResetState();

} // namespace korva
