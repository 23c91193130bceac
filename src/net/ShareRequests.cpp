/*
 * Sends a client's commands to the server and, where an answer is needed, blocks on a wait
 * registered beforehand.
 */
#include "net/ShareRequests.h"

#include "base/Log.h"
#include "net/NetSend.h"
#include "net/NetState.h"
#include "net/NetWaits.h"
#include "platform/engine/Network.h"

namespace korva {

int32_t netSendToServer(const QString& command, const QString& payload)
{
    // The loggable form begins with the command too; mid(4) drops it there.
    txLogEvent(QStringLiteral("netToServer ") + command + QLatin1Char(' ') + netLoggableMessage(command, payload).mid(4),
        QStringLiteral("debug"));
    return netTransmit(netServerDestination, command + payload);
}

int16_t netSendAndWait(const QString& command, const QString& payload, int32_t waitId)
{
    if (netSendToServer(command, payload) == 0)
        return netWaitFor(waitId);
    // No answer can come, so the wait is removed here.
    netWaitDrop(waitId);
    return NetWaitResult::TimedOut;
}

QString askServer(const QString& command)
{
    // Added before sending, so that a quick answer finds its wait.
    const int32_t wait = netWaitAdd(engine::NetEvent::Message, command, -1, netAnswerTimeoutMs);
    const int16_t result = netSendAndWait(command, QStringLiteral("server time"), wait);
    return result == NetWaitResult::Done ? gNetState.netLastAnswer : QString();
}

} // namespace korva
