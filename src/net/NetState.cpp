/*
 * Holds the sharing state for the whole run and small helpers around it: finding a client's entry,
 * formatting a time, passing on a mode change and putting the sharing values back to their start.
 */
#include "net/NetState.h"

#include "net/NetQueue.h"
#include "net/NetSend.h"
#include "net/NetWaits.h"
#include "net/NetWindowsLink.h"
#include "store/NetMode.h"

#include <QTime>

namespace korva {

NetState gNetState;
QString gClientFolderViews;

int16_t netClientIndex(int32_t clientId)
{
    for (size_t i = gNetState.netClients.size(); i > 0; --i)
        if (gNetState.netClients[i - 1].id == clientId)
            return int16_t(i - 1);
    return -1;
}

QString netTimeText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

void netRefreshModeUI() { netWindowsLink().modeChanged(); }

void netResetState()
{
    gNetState.netClients.clear();
    gNetState.netServerPort = 0;
    gNetState.netClientId = 0;
    gNetState.netServerUser = -1;
    gNetState.netLoginAnswer.clear();
    gNetState.netServerClosing = false;
    gNetState.netReconnectPar.clear();
    gNetState.netLastAnswer.clear();
    gNetState.netActionSequence = 0;
    gNetState.netChangeSequence = 0;
    // Ids begin at 0 again, so the old waits must go in the same call: a leftover wait 0 would be
    // found before the new one.
    gNetState.netNextWaitId = 0;
    netClearWaits();
    netClearQueue();
    netSetQueueClock({});
    netSetTransmitHook({});
}

} // namespace korva
