// What the store asks of the sharing protocol: a client's requests to its server, a server's
// messages to its clients, and starting and stopping sharing. The sharing layer installs its
// link at start-up; until then the link answers as a program that shares nothing.
#pragma once

#include "store/RecordData.h"

#include <QString>

#include <cstdint>

namespace korva {

class ShareLink {
public:
    virtual ~ShareLink() = default;

    // A client has its server carry out an action; false when it did not.
    virtual bool sendDbAction(const QString& /*action*/) { return false; }
    // A client sends a change to its server (wait: for its consent); false when not sent or refused.
    virtual bool sendDbChange(const QString& /*payload*/, bool /*wait*/) { return false; }
    // Why a change that could not be sent was not stored, for the user.
    virtual QString unsentChangeText() { return QString(); }
    // A server sends a command to every client but skipClient (0 or -1: to all).
    virtual void sendToOthers(int32_t /*skipClient*/, const QString& /*command*/, const QString& /*payload*/)
    {
    }
    // True while the open database is neither served nor opened from a server (else a message
    // unless silent).
    virtual bool requireLocal(bool /*silent*/) { return true; }
    // Connects to a server and logs in; true when its database is shown.
    virtual bool connect(const QString& /*address*/, int32_t /*port*/, const QString& /*userName*/,
        const QString& /*password*/, bool /*silent*/)
    {
        return false;
    }
    // Stops serving or disconnects; false when the user keeps the clients connected.
    virtual bool stop() { return true; }

    // A client has its server make a new record; the record made, Id -1 when none.
    virtual RecordData requestNewRecord(const QString& /*request*/) { return RecordData {}; }
    // The sharing window shows its list of connected clients and their locks again.
    virtual void updateClientsList() { }
};

// The installed link, or the one that shares nothing.
ShareLink& shareLink();
// The sharing layer installs its link at start-up; nullptr goes back to none.
void setShareLink(ShareLink* link);

} // namespace korva
