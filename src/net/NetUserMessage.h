// User messages between the copies of the program that share a database: forwarded by the
// server, shown as a notification where they are addressed, and able to block the side that
// receives them.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Applies a "msg" change. On a server senderClientId is the sending client and senderUser its
// user (index in gUsers): the server forwards the message, naming that user as its sender, and
// takes a block or unblock only from an administrator. On a client both are -1.
void netApplyUserMessage(int32_t senderClientId, int16_t senderUser, const QString& payload);

// Whether the comma-separated recipients address this side's user: none named, or one of the
// names is the user's (blanks around and letter case do not count).
bool netMessageAddressedHere(const QString& recipients);

} // namespace korva
