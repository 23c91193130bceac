// Beginning and ending the edit of records in a shared database. The server decides: it checks
// the sender's access, locks, answers and tells the other clients; clients mirror its locks
// and take the changed records into their caches and open copies.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// "rec_change_begin" with its blank-separated ids (on a server from a client, the last item
// may be the negative sequence number the client waits on). On a server senderClientId is the
// sending client and senderUser its user (index in gUsers); on a client both are -1.
void netApplyEditBegin(int32_t senderClientId, int16_t senderUser, const QString& idField);

// "rec_changed" or "rec_free" as the whole payload. A server takes it only from the client
// whose user holds the record's lock, and saves a changed record only when it is the locked
// record, in its folder and of its form; the fields that say who owns, created and changed it
// are the server's, and the rights fields too unless the sender has full rights on the record.
// A changed record the server does not store is answered to its sender with "rec_refused", the
// record id and why, so that its user hears of it.
void netApplyEditEnd(int32_t senderClientId, int16_t senderUser, const QString& payload);

} // namespace korva
