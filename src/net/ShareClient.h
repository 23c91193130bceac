// Connecting to a sharing server as a client.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Connects to the server at address and port and logs in with the user name and password;
// unless silent, failures are told to the user. True when connected and logged in and the
// server's database is shown.
bool netConnect(const QString& address, int32_t port, const QString& userName, const QString& password, bool silent);
// Reads the database from the server after the welcome; sets gNetMode to 2.
bool netReadServerDatabase();
// Ends the connection at the user's request; false, still connected, when the main window's
// record cannot be left (it could not be saved, and has said why).
bool netDisconnect();
// Event 202: the connection ended. The database closes as a client's does, with nothing saved
// here and nothing to disconnect; the user then hears once what happened (the server's notice
// or the reconnect countdown). The edits the user was making are kept for the next connect
// (net/InterruptedEdits.h).
void netOnConnectionEnded();
// True while the database of a connection that ended is being closed.
bool netConnectionGone();

} // namespace korva
