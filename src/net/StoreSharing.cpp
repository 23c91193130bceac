/*
 * Connects the store to the sharing protocol: the store calls a ShareLink, and the object
 * installed here passes the calls on to the net functions. It has no fields of its own, so any
 * state lies behind those functions.
 */
#include "net/StoreSharing.h"

#include "net/DbAction.h"
#include "net/DbChangeSend.h"
#include "net/NetStop.h"
#include "net/NetWindowsLink.h"
#include "net/ShareClient.h"
#include "store/ShareLink.h"

namespace korva {

namespace {

class StoreSharing final : public ShareLink {
public:
    bool sendDbAction(const QString& action) override { return netSendDbAction(action); }
    bool sendDbChange(const QString& payload, bool wait) override { return netSendDbChange(payload, wait); }
    QString unsentChangeText() override { return netUnsentChangeText(); }
    void sendToOthers(int32_t skipClient, const QString& command, const QString& payload) override
    {
        netSendToOthers(skipClient, command, payload);
    }
    bool requireLocal(bool silent) override { return netRequireLocal(silent); }
    bool connect(const QString& address, int32_t port, const QString& userName, const QString& password,
        bool silent) override
    {
        return netConnect(address, port, userName, password, silent);
    }
    bool stop() override { return netStop(); }

    RecordData requestNewRecord(const QString& request) override
    {
        // The new record does not come back from the send itself but is read from gNetNewRecord,
        // so the send has to come first.
        netSendDbAction(request);
        return gNetNewRecord;
    }
    void updateClientsList() override { netWindowsLink().clientsChanged(); }
};

} // namespace

void installStoreSharing()
{
    // Static because the link is handed over by address; a repeated install passes the same object
    // again.
    static StoreSharing sharing;
    setShareLink(&sharing);
}

} // namespace korva
