#include "net/ShareRequests.h"

#include "net/NetSend.h"
#include "net/NetState.h"
#include "net/NetWaits.h"
#include "platform/engine/Network.h"
#include "shell/Log.h"

namespace korva {

int32_t netSendToServer(const QString& command, const QString& payload)
{
    txLogEvent(QStringLiteral("netToServer ") + command + QLatin1Char(' ') + netLoggableMessage(command, payload).mid(4),
        QStringLiteral("debug"));
    return netTransmit(netServerDestination, command + payload);
}

QString askServer(const QString& command)
{
    const int32_t wait = netWaitAdd(engine::NetEvent::Message, command, -1, netAnswerTimeoutMs);
    if (netSendToServer(command, QStringLiteral("server time")) != 0) {
        netWaitDrop(wait);
        return {};
    }
    return netWaitFor(wait) == NetWaitResult::Done ? gNetLastAnswer : QString();
}

} // namespace korva
