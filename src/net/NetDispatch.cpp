#include "net/NetDispatch.h"

#include "base/CurrentUser.h"
#include "base/EditionHooks.h"
#include "base/Log.h"
#include "base/LogLink.h"
#include "net/DbChangeApply.h"
#include "net/DoneApply.h"
#include "net/NetQueue.h"
#include "net/NetSend.h"
#include "net/NetState.h"
#include "net/NetWaits.h"
#include "net/NetWindowsLink.h"
#include "net/ShareClient.h"
#include "net/ShareProtocol.h"
#include "net/ShareRequests.h"
#include "net/ShareServer.h"
#include "net/StoredFileOwners.h"
#include "platform/engine/Network.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/RecordData.h"
#include "store/SessionLink.h"

#include <QTime>

#include <exception>

namespace korva {

namespace {


struct NetReceivedMessage {
    int32_t clientId = 0;
    int16_t clientIndex = -1; // in gNetClients, on a server
    QString command;
    QString payload;
};

enum class NetCommandSide { Server, Client, Both };

struct NetCommandHandler {
    const char* command;
    NetCommandSide side; // the side that handles it; the other side drops it
    void (*handle)(const NetReceivedMessage&);
};

void onDbActionMessage(const NetReceivedMessage& m)
{
    const qsizetype separator = m.payload.indexOf(QChar(8));
    if (separator < 0) {
        txWriteLogLine(QStringLiteral("Net MSG dropped: DBAC without an action"), QStringLiteral("NET"));
        return;
    }
    const std::optional<int32_t> sequence = netIntField(m.payload.left(separator));
    if (!sequence) {
        txWriteLogLine(QStringLiteral("Net MSG dropped: DBAC with a sequence number out of range"), QStringLiteral("NET"));
        return;
    }
    netServeDbAction(m.clientId, m.payload.mid(separator + 1), *sequence);
}

const NetCommandHandler netCommandTable[] = {
    { "CINF", NetCommandSide::Server,
        [](const NetReceivedMessage& m) { netOnClientInfo(m.clientIndex, m.payload); } },
    { "CCRE", NetCommandSide::Client,
        [](const NetReceivedMessage& m) { gNetState.netLoginAnswer = m.payload; } },
    { "TIME", NetCommandSide::Server,
        [](const NetReceivedMessage& m) { netAnswerSmallRequest(m.clientId, m.command); } },
    { "DATE", NetCommandSide::Server,
        [](const NetReceivedMessage& m) { netAnswerSmallRequest(m.clientId, m.command); } },
    { "CNAM", NetCommandSide::Server,
        [](const NetReceivedMessage& m) { netAnswerSmallRequest(m.clientId, m.command); } },
    { "NETT", NetCommandSide::Both,
        [](const NetReceivedMessage& m) { akOnEvent(QStringLiteral("nett_") + m.payload, QString()); } },
    { "CLOS", NetCommandSide::Client, [](const NetReceivedMessage&) { gNetState.netServerClosing = true; } },
    { "DBAC", NetCommandSide::Server, onDbActionMessage },
    { "DBCH", NetCommandSide::Both,
        [](const NetReceivedMessage& m) { netApplyDbChange(m.clientId, m.payload); } },
    { "DONE", NetCommandSide::Client, [](const NetReceivedMessage& m) { netApplyDone(m.payload); } },
    // Answers to this client's requests: the waits took them already.
    { "ACTR", NetCommandSide::Client, [](const NetReceivedMessage&) {} },
    { "DRES", NetCommandSide::Client, [](const NetReceivedMessage&) {} },
    { "PING", NetCommandSide::Client,
        [](const NetReceivedMessage&) {
            netSendToServer(QStringLiteral("PING"), QString::number(gDatabase.curRecord.Id));
        } },
};

bool netIsServing() { return gNetMode == 1; }

// The handler of the message, or nullptr with the reason when it is dropped. The login gates
// come first: before its welcome a client takes only the login's messages; a server takes
// messages only from clients in its table, and from those not logged in only the login and the
// old-version probe. Then the command must be known and meant for this side.
const NetCommandHandler* handlerFor(const NetReceivedMessage& m, const char*& why)
{
    const QString& c = m.command;
    if (!netIsServing() && gCurUser == -1 && c != QLatin1String("CINF") && c != QLatin1String("CCRE")) {
        why = "not logged in";
        return nullptr;
    }
    if (netIsServing()) {
        if (m.clientIndex < 0) {
            why = "unknown client";
            return nullptr;
        }
        if (gNetState.netClients[size_t(m.clientIndex)].userIndex == -1 && c != QLatin1String("CINF")
            && c != QLatin1String("CNAM")) {
            why = "client not logged in";
            return nullptr;
        }
    }
    for (const NetCommandHandler& h : netCommandTable) {
        if (c != QLatin1String(h.command))
            continue;
        if (h.side == NetCommandSide::Both || (h.side == NetCommandSide::Server) == netIsServing())
            return &h;
        why = "not for this side";
        return nullptr;
    }
    why = "unknown command";
    return nullptr;
}

NetReceivedMessage receivedMessage(int32_t clientId, const QString& text)
{
    NetReceivedMessage m;
    m.clientId = clientId;
    m.clientIndex = netClientIndex(clientId);
    m.command = text.left(4);
    m.payload = text.mid(4);
    return m;
}

void handleNetMessage(int32_t clientId, const QString& text)
{
    const NetReceivedMessage m = receivedMessage(clientId, text);
    const char* why = "";
    if (const NetCommandHandler* handler = handlerFor(m, why))
        handler->handle(m);
    else
        txWriteLogLine(QStringLiteral("Net MSG dropped: %1 from %2, %3").arg(m.command).arg(m.clientId).arg(QLatin1String(why)),
            QStringLiteral("NET"));
}

void handleNetEvent(const NetEventData& e)
{
    namespace Ev = engine::NetEvent;
    switch (e.code) {
    case Ev::SharingStarted:
        gDatabase.netServerInfo = e.text;
        sessionLink().setCaption();
        break;
    case Ev::ClientConnected: netOnClientConnected(e.clientId, e.text); break;
    case Ev::ClientDisconnected:
        netOnClientDisconnected(e.clientId);
        removeUnattachedFiles(e.text);
        break;
    case Ev::ConnectionEnded:
        if (gNetMode == 2)
            netOnConnectionEnded();
        break;
    case Ev::Message: handleNetMessage(e.clientId, e.text); break;
    case Ev::FileAdded:
    case Ev::FileReplaced: netOnFileElementEvent(e.clientId, e.text); break;
    case Ev::NetworkError:
        // The connection to the server ends right after: the connection-lost window says so,
        // and the panel does not say it a second time.
        txLogEvent(QStringLiteral("Net Error: ") + e.text, QStringLiteral("error"), true);
        break;
    default: break;
    }
}

// The sender's last activity and message count; events 301 to 303 are not counted.
void noteNetClientActivity(const NetEventData& e)
{
    if (e.clientId < 1)
        return;
    const int16_t index = netClientIndex(e.clientId);
    if (index < 0)
        return;
    NetClient& client = gNetState.netClients[size_t(index)];
    client.lastActivity = netTimeText(QTime::currentTime());
    if (e.code < 301 || e.code > 303)
        ++client.messageCount;
    netWindowsLink().clientActivityChanged(e.clientId);
}

// The kind of a network event as the monitor's log names it; a kind not listed by its number.
QString eventKindName(int32_t code)
{
    namespace event = engine::NetEvent;
    switch (code) {
    case event::SharingStarted:
        return QStringLiteral("sharing started");
    case event::ClientConnected:
        return QStringLiteral("connected");
    case event::ClientDisconnected:
        return QStringLiteral("disconnected");
    case event::ConnectionEnded:
        return QStringLiteral("connection ended");
    case event::ConnectionStands:
        return QStringLiteral("connection stands");
    case event::Message:
        return QStringLiteral("message");
    case event::FileAdded:
        return QStringLiteral("file added");
    case event::FileReplaced:
        return QStringLiteral("file replaced");
    case event::NetworkError:
        return QStringLiteral("network error");
    default:
        return QStringLiteral("event %1").arg(code);
    }
}

QString loggableEventText(const NetEventData& e)
{
    return e.code == engine::NetEvent::Message ? netLoggableMessage(e.text.left(4), e.text.mid(4)) : e.text;
}

} // namespace

bool netMessageHandled(int32_t clientId, const QString& command)
{
    const char* why = "";
    return handlerFor(receivedMessage(clientId, command), why) != nullptr;
}

void netDispatchEvent(int32_t handle, int32_t)
{
    NetEventData event;
    if (!netFetchEvent(handle, event))
        return;
    const QString logged = loggableEventText(event);
    txWriteLogLine(QStringLiteral("Net MSG Recieved: %1, %2").arg(event.code).arg(logged.left(50)), QStringLiteral("NET"));
    // The monitor's line names the sending client, if a client sent it, and the kind of event.
    const QString sender = event.clientId > 0 ? QStringLiteral("client %1, ").arg(event.clientId) : QString();
    logLink().eventLogged(
        sender + eventKindName(event.code) + QStringLiteral(": ") + logged, QStringLiteral("net"));
    if (!event.waitsMarked)
        netMarkWaits(event.code, event.clientId, event.text);
    try {
        handleNetEvent(event);
    } catch (const std::exception& failure) {
        // A message that cannot be handled is dropped; the program goes on.
        txWriteLogLine(QStringLiteral("Net MSG dropped: %1, %2").arg(event.code).arg(QString::fromLocal8Bit(failure.what())),
            QStringLiteral("NET"));
    }
    noteNetClientActivity(event);
}

} // namespace korva
