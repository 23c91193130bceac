/*
 * Listens on a local socket, takes framed window messages from processes of one allowed user and
 * answers each with the handler's result. accept() checks the peer before any byte is read and
 * gives each admitted socket a Connection, which the socket's signal handlers share. serve() then
 * runs on each readyRead, feeding the reader and answering requests one by one in order. The busy
 * flag ties serve() and the disconnect handler together, since a handler may run an event loop of
 * its own.
 */
#include "platform/winapi/MessageChannel.h"

#include "platform/winapi/MessageFrame.h"
#include "platform/winapi/PeerCredentials.h"
#include "platform/winapi/WinApiLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace korva::winapi {

namespace {

// One sender's connection: its unread bytes, and whether a message of it is being handled
// (a nested event loop in the handler must not start the next message of the same sender).
struct Connection {
    // Does not own the socket; it turns null when the socket is destroyed, which can happen while
    // the handler runs.
    QPointer<QLocalSocket> socket;
    MessageReader reader;
    bool busy = false;
};

} // namespace

struct MessageServer::Private {
    MessageServer* q = nullptr;
    QLocalServer server;
    Handler handler;
    // Starts as the effective user of this process; setAllowedUser affects only connections
    // accepted afterwards.
    uint allowedUid = currentUser();

    void accept();
    void serve(const std::shared_ptr<Connection>& connection);
};

MessageServer::MessageServer(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&d->server, &QLocalServer::newConnection, this, [this] { d->accept(); });
}

MessageServer::~MessageServer() { close(); }

// Ends earlier listening first. The counter is shared by all servers of the process, so each call
// gets a new name, such as base-4711-1 and then base-4711-2 for process 4711.
bool MessageServer::listen(const QString& baseName)
{
    close();
    static int serial = 0;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QString path = QDir(folder).filePath(
        QStringLiteral("%1-%2-%3").arg(baseName).arg(QCoreApplication::applicationPid()).arg(++serial));
    // The name holds our process id: a file of that name is left over from a dead process.
    QLocalServer::removeServer(path);
    if (!d->server.listen(path)) {
        qCWarning(lcWinApi) << "cannot listen for window messages at" << path << d->server.errorString();
        return false;
    }
    return true;
}

// Only stops new connections: admitted sockets are children of the MessageServer, not of the
// QLocalServer, and go on being served.
void MessageServer::close()
{
    if (d->server.isListening())
        d->server.close();
}

bool MessageServer::isListening() const { return d->server.isListening(); }

QString MessageServer::endpoint() const { return d->server.isListening() ? d->server.fullServerName() : QString(); }

void MessageServer::setHandler(Handler handler) { d->handler = std::move(handler); }

void MessageServer::setAllowedUser(uint uid) { d->allowedUid = uid; }

void MessageServer::Private::accept()
{
    // Drains the whole queue, as several senders may be waiting by the time the signal is handled.
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        socket->setParent(q);
        const auto peer = peerCredentials(socket->socketDescriptor());
        // Unreadable credentials count as a refusal, reported with pid -1 and uid uint(-1).
        if (!peer || peer->uid != allowedUid) {
            const qint64 pid = peer ? peer->pid : -1;
            const uint uid = peer ? peer->uid : uint(-1);
            qCWarning(lcWinApi) << "refused window messages from process" << pid << "of user" << uid;
            socket->abort();
            socket->deleteLater();
            Q_EMIT q->peerRefused(pid, uid);
            continue;
        }
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        QObject::connect(socket, &QLocalSocket::readyRead, q, [this, connection] { serve(connection); });
        QObject::connect(socket, &QLocalSocket::disconnected, q, [connection] {
            // While a message is being handled the socket must outlive the handler's call, so
            // serve() deletes it afterwards instead.
            if (!connection->busy && connection->socket)
                connection->socket->deleteLater();
        });
        // Bytes may have arrived before readyRead was connected, and no further signal would
        // announce them.
        serve(connection);
    }
}

void MessageServer::Private::serve(const std::shared_ptr<Connection>& connection)
{
    // A nested call leaves its bytes in the socket; the outer call reads them after its handler
    // returns.
    if (connection->busy || !connection->socket)
        return;
    connection->reader.append(connection->socket->readAll());
    while (auto message = connection->reader.next()) {
        connection->busy = true;
        const qint32 result = handler ? handler(*message) : 0;
        connection->busy = false;
        if (!connection->socket)
            return;
        connection->socket->write(encodeAnswer(result));
        connection->socket->flush();
        // Bytes that came in while the handler ran wait in the socket.
        connection->reader.append(connection->socket->readAll());
    }
    // Requests ahead of the bad bytes have been answered by now.
    if (connection->reader.broken()) {
        qCWarning(lcWinApi) << "dropped a sender that does not speak the window-message format";
        connection->socket->abort();
    }
    // Catches a sender that disconnected while busy was set, when the disconnect handler left the
    // socket alone.
    if (connection->socket && connection->socket->state() == QLocalSocket::UnconnectedState)
        connection->socket->deleteLater();
}

} // namespace korva::winapi
