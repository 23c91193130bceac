// The engine's network layer: one copy of the program serves its open database under a share
// name on a TCP port, other copies connect to it, both sides exchange texts, and every event is
// reported to the one callback the program names.
//
// Events reach the callback as a handle and the length of the event's text; the program fetches
// the event itself with ffnGetCallBackParams, later and outside the callback. The callback only
// notes the pair: it runs inside the socket's notification.
//
// Codes: 100 sharing started (text: what is shared where), 101 a client connected, 102 a client
// disconnected, 202 the connection to the server ended, 204 the connection stands (text
// "lev0"), 300 a message, 301..303 other events (logged only), 402/403 a client added or
// replaced a file element (text: its id), 500 a network error (text: why).
//
// Error outputs: 0 is success, 1 or more a failure.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korva::engine {

namespace NetEvent {
constexpr int32_t SharingStarted = 100;
constexpr int32_t ClientConnected = 101;
constexpr int32_t ClientDisconnected = 102;
constexpr int32_t ConnectionEnded = 202;
constexpr int32_t ConnectionStands = 204;
constexpr int32_t Message = 300;
constexpr int32_t FileAdded = 402;
constexpr int32_t FileReplaced = 403;
constexpr int32_t NetworkError = 500;
} // namespace NetEvent

// Frames carry at most this many bytes; a peer that announces more is cut off.
constexpr int64_t maxFrameBytes = 64 * 1024 * 1024;

using NetCallback = std::function<void(int32_t handle, int32_t textLength)>;

// Names where events go (once, at start-up); an empty callback drops them.
void ffnSetCallBack(NetCallback callback);

// Server side.
void ffnShare(const QString& shareName, int32_t port, int32_t& error);
void ffnDisShare(int32_t& error);
// Sends to one client only.
void ffnToClient(int32_t clientId, const QString& text, int32_t& error);
// Level 1 lets the client read the served database as the given group and user (record access
// as ffReadRecBegin applies it); level 0, the level of a new connection, reads nothing.
void ffnSetAccessLevel(int32_t clientId, int32_t level, int32_t groupId, int32_t userId);

// Client side. The connect succeeds later, with event 204; a failure comes as 202 or 500.
void ffnConnect(const QString& address, const QString& shareName, int32_t port, int32_t& error);
// Ends the connection; with error 0, event 202 follows.
void ffnDisConnect(int32_t& error);
void ffnToServer(const QString& text, int32_t& error);

// Fetches the event of the handle and forgets it; false when the handle names no event.
bool ffnGetCallBackParams(int32_t handle, int32_t& code, int32_t& clientId, QString& text);

} // namespace korva::engine
