// Connecting to a sharing server as a client.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Connects to the server at address and port and logs in with the user name and password;
// unless silent, failures are told to the user. True when connected and logged in. Until
// sharing exists no connection can be made: the lock table is emptied and the answer is false.
bool netConnect(const QString& address, int32_t port, const QString& userName, const QString& password, bool silent);

} // namespace korva
