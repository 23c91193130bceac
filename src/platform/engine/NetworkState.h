// The network layer's state, shared by its transport, its answers to clients' requests and its
// remote reads. Everything runs in the program's one thread.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Network.h"
#include "platform/engine/NetworkFrames.h"
#include "platform/engine/RemoteReadAhead.h"

#include <QByteArray>
#include <QFile>
#include <QSslConfiguration>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class QSslSocket;
class QTcpServer;
class QTcpSocket;
class QTimer;
class QTemporaryDir;

namespace korva::engine {

struct NetEventEntry {
    int32_t code = 0;
    int32_t clientId = 0;
    QString text;
    bool held = false; // a client's message, counted in heldMessageBytes
};

// A stored file moving between a client and the server, in a private temporary folder.
struct FileTransfer {
    FileTransfer();
    ~FileTransfer();
    // Opens the folder's one file; false when the folder cannot be made or the file opened.
    bool open(QIODevice::OpenMode mode);
    QString path() const;
    std::unique_ptr<QTemporaryDir> dir;
    QFile file;
    int16_t operation = 0; // 1 add, 2 replace (uploads); 0 a download
    int32_t elementId = 0;
    int64_t size = 0;
    int64_t done = 0;
};

// One connection the server accepted.
struct Peer {
    std::unique_ptr<QTcpSocket> socket;
    FrameReader reader;
    // Whose rights apply to its reads: set by ffnSetAccessLevel, never by the client.
    int32_t level = 0;
    int32_t groupId = -1;
    int32_t userId = -1;
    std::unique_ptr<FileTransfer> upload;
    std::unique_ptr<FileTransfer> download;
    // Stored files this connection added and no record it saved names yet, with their sizes: it
    // may change them.
    std::map<int32_t, int64_t> addedFiles;
    int32_t loginFrames = 0;      // frames received before level 1
    bool loginStep = false;       // took a step of its login (ffnNoteLoginStep)
    uint64_t lastHeard = 0;       // NetState::activityClock when it connected or last sent a frame
    QTimer* loginDeadline = nullptr; // a child of the socket; stopped at level 1
};

struct NetState {
    NetCallback callback;
    std::map<int32_t, NetEventEntry> events;
    int32_t nextHandle = 1;

    // Server side.
    std::unique_ptr<QTcpServer> server;
    Session::State* served = nullptr; // the session whose file clients read
    std::map<int32_t, Peer> clients;
    int32_t nextClientId = 1;
    ReadFilter readFilter;
    FileCheck fileCheck;
    FolderCheck folderCheck;
    LoginLimits loginLimits;
    UnattachedLimits unattachedLimits;
    // Connections still in their TLS handshake, each with when it came.
    std::map<QSslSocket*, uint64_t> handshakes;
    uint64_t activityClock = 0;
    int64_t heldMessageBytes = 0; // UTF-16 bytes of the client messages in events
    QSslConfiguration serverTls; // null: plain TCP
    bool serverUsesTls = false;

    // Client side.
    std::unique_ptr<QTcpSocket> toServer;
    FrameReader serverReader;
    Session::State* bound = nullptr; // the session whose calls read the server's database
    QString serverName;              // "address::port"
    bool clientUsesTls = false;
    QString clientTrustPath;
    uint32_t lastSequence = 0;
    // The requests waiting for their answers, by sequence: a request asked while another waits
    // (from an event the wait let run) waits for its own, and an answer that comes meanwhile is
    // kept for the request it belongs to. The answer is the status byte and what follows it.
    std::map<uint32_t, std::optional<QByteArray>> awaited;
    // Requests sent before their answers are needed (a batch read ahead), by sequence, each with
    // its reply once it came: no wait waits for them until awaitAhead is asked for one.
    std::map<uint32_t, std::optional<QByteArray>> ahead;
    bool requestCancelled = false; // ffnCancelRequest during the wait
    RequestWaitNotice requestWaitNotice;
    ReadAhead readAhead;
};

// Lives for the whole run (never destroyed, so sessions going away at exit may still tell it).
NetState& net();
// The state when the network was ever used; nullptr before.
NetState* netIfUsed();

// held: the text is a client's message, already counted in heldMessageBytes.
void raiseEvent(int32_t code, int32_t clientId, const QString& text, bool held = false);
// Cuts a client off: its socket closes and event 102 follows.
void dropClient(int32_t clientId);
// Writes a frame to a client at once.
void sendToPeer(Peer& peer, Channel channel, const QByteArray& payload);
// Writes a whole frame (one a FrameWriter built) to a client at once.
void sendFrame(Peer& peer, const QByteArray& frame);
// Queues the frame; it goes out when the event loop next runs, together with the others queued
// for the peer meanwhile (a broadcast to many clients costs one write per client, not per frame).
void queueToPeer(Peer& peer, Channel channel, const QByteArray& payload);

// Answers a client's request frame (the server's side of the remote reads and file operations);
// false when the request is malformed and the client must be cut off.
[[nodiscard]] bool answerRequest(int32_t clientId, const QByteArray& payload);

// Sends a request (operation and arguments) and waits for its reply, the program's events
// processed once the wait is long enough to offer its cancel (see ffnSetRequestWaitNotice); throws EngineError when the connection is
// gone, the wait is cancelled or the server does not answer in time (the connection is ended
// then). Messages that arrive meanwhile are raised as events in their order; none is handled here.
[[nodiscard]] ReplyStatus askServer(const QByteArray& request, QByteArray& answer);
// Sends a request whose reply is waited for later, if at all, so that the server answers it
// while the client does other work; answers its sequence. Throws as askServer does.
[[nodiscard]] uint32_t sendAhead(const QByteArray& request);
// Waits for the reply of a request sent ahead, as askServer waits for its own (the reply may
// have come already).
[[nodiscard]] ReplyStatus awaitAhead(uint32_t sequence, QByteArray& answer);
// Gives up a request sent ahead: its reply is dropped when it comes.
void dropAhead(uint32_t sequence);

// TLS settings (NetworkTls.cpp).
[[nodiscard]] bool loadServerTls(const QString& certPath, const QString& keyPath, QSslConfiguration& out, QString& error);
QSslConfiguration clientTlsConfiguration(const QString& trustPath);

} // namespace korva::engine
