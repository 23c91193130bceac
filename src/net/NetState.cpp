#include "net/NetState.h"

#include "store/NetMode.h"
#include "net/NetQueue.h"
#include "net/NetSend.h"
#include "net/NetWaits.h"
#include "net/NetWindowsLink.h"

#include <QTime>

namespace korva {

std::vector<NetClient> gNetClients;
int32_t gNetServerPort = 0;
int32_t gNetClientId = 0;
int16_t gNetServerUser = -1;
QString gNetLoginAnswer;
bool gNetServerClosing = false;
QString gNetReconnectPar;
QString gNetLastAnswer;
QString gClientFolderViews;
int32_t gNetActionSequence = 0;
int32_t gNetChangeSequence = 0;

int16_t netClientIndex(int32_t clientId)
{
    for (size_t i = gNetClients.size(); i > 0; --i)
        if (gNetClients[i - 1].id == clientId)
            return int16_t(i - 1);
    return -1;
}

QString netTimeText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

void netRefreshModeUI() { netWindowsLink().modeChanged(); }

void netResetState()
{
    gNetClients.clear();
    gNetServerPort = 0;
    gNetClientId = 0;
    gNetServerUser = -1;
    gNetLoginAnswer.clear();
    gNetServerClosing = false;
    gNetReconnectPar.clear();
    gNetLastAnswer.clear();
    gNetActionSequence = 0;
    gNetChangeSequence = 0;
    gNetNextWaitId = 0;
    netClearWaits();
    netClearQueue();
    netSetQueueClock({});
    netSetTransmitHook({});
}

} // namespace korva
