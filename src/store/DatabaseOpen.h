// Opening a database: the checks before, the open sequence itself and the state it sets.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// No-scripts mode: "-noscripts " on the command line and a full-rights user; the database's
// timers do not run.
// Record windows are rebuilt before their next use.

// Saves the open database, asks for a file when path is empty, connects to a sharing server
// for "host::port", refuses the file already open, checks the file and opens it. True when a
// database is open afterwards, or when the connection to the server was made.
[[nodiscard]] bool neOpenDb(const QString& path, bool quiet = false, const QString& userName = {}, const QString& password = {});
// The open sequence: closes the open database, then opens the file at path (double quotes
// around it are dropped). The caller reads gDbClosed. With an empty user name the login asks.
void neLoadDB(QString& path, bool quiet = false, const QString& userName = {}, const QString& password = {});

} // namespace korva
