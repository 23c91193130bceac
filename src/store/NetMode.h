// How the open database is shared.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

extern int16_t& gNetMode;  // 0 used alone, 1 served by this program, 2 opened from a server
extern int16_t& gNetClientCount; // clients connected while serving
extern QString& gNetServerInfo;  // the text the sharing engine sent with its last server event
extern QString& gNetServerAddr;  // the server's address on a client; "" for this computer

} // namespace korva
