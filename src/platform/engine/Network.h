// The engine's network layer: one copy of the program serves its open database under a share
// name on a TCP port, other copies connect to it, both sides exchange texts, and every event is
// reported to the one callback the program names.
//
// Events reach the callback as a handle and the length of the event's text; the program fetches
// the event itself with ffnGetCallBackParams, later and outside the callback. The callback only
// notes the pair: it runs inside the socket's notification.
//
// Codes: 100 sharing started (text: what is shared where), 101 a client connected, 102 a client
// disconnected (text: the ids of the stored files it added that it left unattached, separated by
// spaces; see ffnFileAttached), 202 the connection to the server ended, 204 the connection stands (text
// "lev0"), 300 a message, 301..303 other events (logged only), 402/403 a client added or
// replaced a file element (text: its id), 500 a network error (text: why).
//
// Once the server has given a client level 1, the engine calls of the session that was current at
// ffnConnect read the server's database: each read is a request answered by the server from its
// open file, as the client's group and user and through the server's read filter. Writes on
// such a session are refused; changes travel as messages, stored files by ffnFileOperation.
//
// The wire format (frames, channels, requests) is described in NetworkFrames.h. With a server
// certificate configured the connections are TLS; otherwise plain TCP.
//
// Error outputs: 0 is success, 1 or more a failure.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace korva::engine {

namespace NetEvent {
constexpr int32_t SharingStarted = 100;
constexpr int32_t ClientConnected = 101; // its text: the client's address
constexpr int32_t ClientDisconnected = 102;
constexpr int32_t ConnectionEnded = 202;
constexpr int32_t ConnectionStands = 204;
constexpr int32_t Message = 300;
constexpr int32_t FileAdded = 402;
constexpr int32_t FileReplaced = 403;
constexpr int32_t NetworkError = 500;
} // namespace NetEvent

// Frames carry at most this many bytes; a peer that announces more is cut off. A client not yet
// given level 1 has only its login to send (a few short messages): its frames are held to the
// smaller bound.
constexpr int64_t maxFrameBytes = 64 * 1024 * 1024;
constexpr int64_t maxLoginFrameBytes = 16 * 1024;

// What the server allows connections that are not yet given level 1, so that connections
// nobody logged in to cannot make it hold much memory or many sockets, nor keep others out: at
// most `connections` of them at once, TLS handshakes counted, and `perAddress` from one peer
// address; each cut off after `frames` frames or when it has not logged in within `deadlineMs`.
// A connection beyond a bound sheds the one that was idle longest among those that have not
// taken a login step yet (ffnNoteLoginStep), first from its own address; when every one has
// taken a step, the new connection is closed at once.
struct LoginLimits {
    int32_t connections = 32;
    int32_t frames = 16;
    int32_t deadlineMs = 60000;
    int32_t perAddress = 8;
};
// From the next connection on; the defaults above serve the program, tests set smaller ones.
void ffnSetLoginLimits(const LoginLimits& limits);
// Texts of client messages the server holds (raised, not yet fetched by the program) at most, in
// bytes of their UTF-16 text: a message that would pass it cuts its sender off.
constexpr int64_t maxHeldMessageBytes = 256 * 1024 * 1024;

using NetCallback = std::function<void(int32_t handle, int32_t textLength)>;

// Names where events go (once, at start-up); an empty callback drops them.
void ffnSetCallBack(NetCallback callback);

// Server side.
void ffnShare(const QString& shareName, int32_t port, int32_t& error);
void ffnDisShare(int32_t& error);
// Sends to one client only; error 2 when the text is too long for a frame.
void ffnToClient(int32_t clientId, const QString& text, int32_t& error);
// The client took a step of its login (the program answered it): it is kept when room must be
// made for new connections.
void ffnNoteLoginStep(int32_t clientId);
// The client's peer address as text; empty for no such client.
QString ffnClientAddress(int32_t clientId);
// Level 1 lets the client read the served database as the given group and user (record access
// as ffReadRecBegin applies it); level 0, the level of a new connection, reads nothing.
void ffnSetAccessLevel(int32_t clientId, int32_t level, int32_t groupId, int32_t userId);

// TLS for the server from the next ffnShare on: the certificate (chain) and its private key, PEM
// files. Empty paths: plain TCP. error 1 when they cannot be read or do not belong together.
void ffnSetServerCertificate(const QString& certPath, const QString& keyPath, int32_t& error);

// Decides what a client at level 1 may read: answers false to refuse the element. bytes is the
// element's content when it is read (the filter may change what the client gets), nullptr when
// only its kind, folder or stored file is asked for.
using ReadFilter = std::function<bool(int32_t clientId, int32_t elementId, int32_t kind, QByteArray* bytes)>;
void ffnSetReadFilter(ReadFilter filter);
// Decides whether a client at level 1 may add (1), replace (2), delete (3) or read (4) a stored
// file (elementId 0 for an add). Asked when the operation begins and again before a sent file is
// stored. Only elements that are stored files are ever read, replaced or deleted for a client.
constexpr int32_t fileCheckRead = 4;
using FileCheck = std::function<bool(int32_t clientId, int32_t operation, int32_t elementId)>;
void ffnSetFileCheck(FileCheck check);
// Decides whether a client at level 1 may read the records of a folder: asked with the folder of
// every record before the record is read, counted, named or its folder told (once for each
// folder of one request, however many of its records the request reads). Without a check every
// folder is open.
using FolderCheck = std::function<bool(int32_t clientId, int32_t folderId)>;
void ffnSetFolderCheck(FolderCheck check);

// TLS for the client from the next ffnConnect on: the server's certificate must be valid for the
// address and issued by the system's authorities or by one of the certificates in trustedPath
// (a PEM file; the server's own certificate when it signed it itself). Off: plain TCP.
void ffnSetClientTls(bool enabled, const QString& trustedPath);

// Client side. The connect succeeds later, with event 204; a failure comes as 202 or 500.
void ffnConnect(const QString& address, const QString& shareName, int32_t port, int32_t& error);
// Ends the connection; with error 0, event 202 follows.
void ffnDisConnect(int32_t& error);
// error 2 when the text is too long for a frame.
void ffnToServer(const QString& text, int32_t& error);
// A stored file of the server's database: operation 1 adds the file at path as a new element, 2
// replaces element elementId's content with it, 3 deletes element elementId. Called again while
// result is negative (minus the percent sent); then result is the element id, 0 on failure.
void ffnFileOperation(int16_t operation, const QString& path, int32_t& elementId, int32_t& result);
// The stored files a connection adds count as unattached until the program says that a record
// names them: a connection holds at most `files` of them, of `bytes` together, and a further
// add is refused. The connection may replace and delete them itself.
struct UnattachedLimits {
    int32_t files = 64;
    int64_t bytes = int64_t(512) * 1024 * 1024;
};
// The defaults serve the program; tests set smaller ones.
void ffnSetUnattachedLimits(const UnattachedLimits& limits);
// A record the client saved names the file: it is the client's unattached file no more.
void ffnFileAttached(int32_t clientId, int32_t elementId);
// Whether the file is one the client added and left unattached so far.
bool ffnIsUnattachedFile(int32_t clientId, int32_t elementId);

// A client's read of many records asks for at most this many in one request; the server answers
// only the first ones of a longer list (as it does when its reply is full), the rest being asked
// again.
constexpr int32_t idsPerRequest = 4096;
// How long a client waits for the answer to one request before it gives the connection up.
constexpr int remoteAnswerMs = 30000;
// While a request waits for its answer the program's events are processed (its windows are drawn,
// its timers run) but for the user's input and other sockets' news. Once it has waited requestNoticeMs, the wait notice
// is told true: the program may offer a way to cancel (a modal window whose button calls
// ffnCancelRequest), and the user's input is processed from then on; it is told false when the
// wait ends. A read of the server that an event starts during the wait fails at once.
constexpr int requestNoticeMs = 1000;
using RequestWaitNotice = std::function<void(bool waiting)>;
void ffnSetRequestWaitNotice(RequestWaitNotice notice);
// Gives the waiting request up: the read fails (the connection stays; a late answer is dropped).
void ffnCancelRequest();
// Whether a request waits for its answer now.
bool ffnRequestWaiting();

// Fetches the event of the handle and forgets it; false when the handle names no event.
[[nodiscard]] bool ffnGetCallBackParams(int32_t handle, int32_t& code, int32_t& clientId, QString& text);

} // namespace korva::engine
