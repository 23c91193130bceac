// The network layer's transport: the server's and the client's TCP (or TLS) connections carrying
// frames, the events they raise, and the client's synchronous requests.
#include "platform/engine/Network.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/NetworkState.h"
#include "platform/engine/Statement.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QHostAddress>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace korva::engine {

FileTransfer::FileTransfer() = default;
FileTransfer::~FileTransfer() = default;

QString FileTransfer::path() const { return dir ? dir->filePath(QStringLiteral("file")) : QString(); }

bool FileTransfer::open(QIODevice::OpenMode mode)
{
    if (!dir)
        dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid())
        return false;
    file.close();
    file.setFileName(path());
    return file.open(mode);
}

namespace {

// A TLS handshake that has not finished by then is given up: a half-open connection holds
// nothing for long.
constexpr int handshakeMs = 15000;

// Accepts connections as TLS sockets when the server has a certificate.
class ShareServer final : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override
    {
        NetState& s = net();
        if (!s.serverUsesTls) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setSslConfiguration(s.serverTls);
        addPendingConnection(socket);
    }
};

// A client's message raised as an event, counted in what the server holds until the program
// fetches it; false when it would pass the bound (the sender is cut off then).
bool raiseClientMessage(int32_t clientId, const QString& text)
{
    NetState& s = net();
    const int64_t bytes = int64_t(text.size()) * 2;
    if (s.heldMessageBytes + bytes > maxHeldMessageBytes)
        return false;
    s.heldMessageBytes += bytes;
    raiseEvent(NetEvent::Message, clientId, text, true);
    return true;
}

void readFromClient(int32_t clientId)
{
    NetState& s = net();
    auto it = s.clients.find(clientId);
    if (it == s.clients.end())
        return;
    it->second.reader.readFrom(*it->second.socket);
    Channel channel{};
    QByteArray payload;
    bool ok = true;
    for (;;) {
        it = s.clients.find(clientId); // a handler may have dropped it
        if (it == s.clients.end())
            return;
        if (!it->second.reader.next(channel, payload, ok))
            break;
        it->second.lastHeard = ++s.activityClock;
        if (it->second.level < 1 && ++it->second.loginFrames > s.loginLimits.frames) {
            ok = false;
            break;
        }
        if (channel == Channel::Text)
            ok = raiseClientMessage(clientId, QString::fromUtf8(payload));
        else if (channel != Channel::Request || !answerRequest(clientId, payload))
            ok = false;
        if (!ok)
            break;
    }
    if (!ok)
        dropClient(clientId);
}

// A connection not given level 1 yet: a client, or a socket still in its TLS handshake.
struct Waiting {
    int32_t clientId = 0;
    QSslSocket* handshake = nullptr;
    uint64_t lastHeard = 0;
    bool loginStep = false;
};

// The connections waiting for their login, of the address or of all when it is null.
std::vector<Waiting> waitingConnections(const QHostAddress* address)
{
    NetState& s = net();
    std::vector<Waiting> found;
    for (const auto& [id, peer] : s.clients)
        if (peer.level < 1 && (!address || peer.socket->peerAddress().isEqual(*address)))
            found.push_back({id, nullptr, peer.lastHeard, peer.loginStep});
    for (const auto& [socket, since] : s.handshakes)
        if (!address || socket->peerAddress().isEqual(*address))
            found.push_back({0, socket, since, false});
    return found;
}

void shed(const Waiting& waiting)
{
    if (!waiting.handshake) {
        dropClient(waiting.clientId);
        return;
    }
    // Its end (the socket's disconnection) takes it out of the handshakes and deletes it.
    net().handshakes.erase(waiting.handshake);
    waiting.handshake->abort();
}

// Room for one more waiting connection within the limit (of the address's connections, or of
// all): the ones idle longest that took no login step go; false when they cannot make the room.
bool makeRoom(const QHostAddress* address, int32_t limit)
{
    std::vector<Waiting> waiting = waitingConnections(address);
    const qsizetype excess = qsizetype(waiting.size()) - std::max(limit, 1) + 1;
    if (excess <= 0)
        return true;
    std::erase_if(waiting, [](const Waiting& w) { return w.loginStep; });
    if (qsizetype(waiting.size()) < excess)
        return false;
    std::sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) { return a.lastHeard < b.lastHeard; });
    for (qsizetype i = 0; i < excess; ++i)
        shed(waiting[size_t(i)]);
    return true;
}

// Whether a new connection may wait for its login, room being made for it.
bool admit(QTcpSocket* socket)
{
    const LoginLimits& limits = net().loginLimits;
    const QHostAddress address = socket->peerAddress();
    return makeRoom(&address, limits.perAddress) && makeRoom(nullptr, limits.connections);
}

void registerClient(QTcpSocket* socket)
{
    NetState& s = net();
    const int32_t id = s.nextClientId++;
    Peer& peer = s.clients[id];
    peer.socket.reset(socket);
    peer.lastHeard = ++s.activityClock;
    peer.reader.setLimit(maxLoginFrameBytes);
    // The socket owns the timer: a timer going away in its own time-out would not be safe.
    peer.loginDeadline = new QTimer(socket);
    peer.loginDeadline->setSingleShot(true);
    QObject::connect(peer.loginDeadline, &QTimer::timeout, socket, [id] { dropClient(id); });
    peer.loginDeadline->start(s.loginLimits.deadlineMs);
    socket->setParent(nullptr);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [id] { readFromClient(id); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [id] { dropClient(id); });
    // An IPv4 client of the dual-stack listener is named by its IPv4 address.
    const QHostAddress address = socket->peerAddress();
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    raiseEvent(NetEvent::ClientConnected, id, isIpv4 ? QHostAddress(ipv4).toString() : address.toString());
    if (s.clients.count(id))
        sendToPeer(s.clients[id], Channel::Welcome, QByteArrayLiteral("lev0"));
    if (socket->bytesAvailable() > 0)
        readFromClient(id);
}

void acceptClients()
{
    NetState& s = net();
    while (QTcpSocket* socket = s.server->nextPendingConnection()) {
        if (!admit(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* tls = qobject_cast<QSslSocket*>(socket);
        if (!tls) {
            registerClient(socket);
            continue;
        }
        // Known as a client only once the link is encrypted; a failed handshake leaves no trace
        // but the closed socket.
        auto* timer = new QTimer(tls);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, tls, [tls] { tls->abort(); });
        QObject::connect(tls, &QSslSocket::encrypted, tls, [tls, timer] {
            timer->stop();
            QObject::disconnect(tls, nullptr, nullptr, nullptr);
            net().handshakes.erase(tls);
            registerClient(tls);
        });
        QObject::connect(tls, &QAbstractSocket::disconnected, tls, [tls] {
            net().handshakes.erase(tls);
            tls->deleteLater();
        });
        s.handshakes[tls] = ++s.activityClock;
        timer->start(handshakeMs);
        tls->startServerEncryption();
    }
}

void endConnection()
{
    NetState& s = net();
    if (!s.toServer)
        return;
    std::unique_ptr<QTcpSocket> socket = std::move(s.toServer);
    socket->disconnect();
    socket->abort();
    socket.release()->deleteLater();
    s.serverReader.clear();
    s.readAhead = ReadAhead(); // the next connection's passes start with whole batches again
    s.bound = nullptr;
    s.serverName.clear();
    s.awaited.clear();
    s.ahead.clear();
    raiseEvent(NetEvent::ConnectionEnded, 0, {});
}

void cutFromServer(const QString& why)
{
    raiseEvent(NetEvent::NetworkError, 0, why);
    endConnection();
}

void readFromServer()
{
    NetState& s = net();
    if (!s.toServer)
        return;
    s.serverReader.readFrom(*s.toServer);
    Channel channel{};
    QByteArray payload;
    bool ok = true;
    while (s.toServer && s.serverReader.next(channel, payload, ok)) {
        if (channel == Channel::Welcome) {
            raiseEvent(NetEvent::ConnectionStands, 0, QString::fromUtf8(payload));
        } else if (channel == Channel::Text) {
            // A message may tell of a change: records read ahead are read again.
            s.readAhead.dropFetched();
            raiseEvent(NetEvent::Message, 0, QString::fromUtf8(payload));
        } else if (channel == Channel::Reply && payload.size() >= 5) {
            PayloadReader in(payload);
            const uint32_t sequence = uint32_t(in.i32());
            // An answer to a request given up earlier is dropped.
            for (auto* requests : {&s.awaited, &s.ahead}) {
                const auto waiting = requests->find(sequence);
                if (waiting != requests->end() && !waiting->second) {
                    payload.remove(0, 4);
                    waiting->second = std::move(payload);
                    break;
                }
            }
        } else {
            ok = false;
            break;
        }
    }
    if (!ok && s.toServer)
        cutFromServer(QStringLiteral("The server sent data that is not understood."));
}

// A client waiting for a server of this same process (tests; a copy that serves and connects at
// once) would wait for an answer only the event loop would give: its wait reads its own clients'
// requests, which are answered at once.
void readOwnClients()
{
    NetState& s = net();
    if (!s.server)
        return;
    std::vector<int32_t> ids;
    for (const auto& [id, peer] : s.clients)
        ids.push_back(id);
    for (const int32_t id : ids)
        if (auto it = s.clients.find(id); it != s.clients.end())
            it->second.socket->waitForReadyRead(0);
}

} // namespace

namespace {

NetState* g_net = nullptr; // made on first use; never destroyed, so late session ends can ask

} // namespace

NetState& net()
{
    if (!g_net)
        g_net = new NetState;
    return *g_net;
}

NetState* netIfUsed() { return g_net; }

void raiseEvent(int32_t code, int32_t clientId, const QString& text, bool held)
{
    NetState& s = net();
    if (!s.callback) {
        if (held)
            s.heldMessageBytes -= int64_t(text.size()) * 2;
        return;
    }
    const int32_t handle = s.nextHandle++;
    s.events[handle] = NetEventEntry{code, clientId, text, held};
    s.callback(handle, int32_t(text.size()));
}

void dropClient(int32_t clientId)
{
    NetState& s = net();
    auto it = s.clients.find(clientId);
    if (it == s.clients.end())
        return;
    std::unique_ptr<QTcpSocket> socket = std::move(it->second.socket);
    QStringList unattached;
    for (const auto& [id, size] : it->second.addedFiles)
        unattached << QString::number(id);
    s.clients.erase(it);
    socket->disconnect();
    socket->flush(); // what was queued for the client still goes out, as far as it can at once
    socket->abort();
    socket.release()->deleteLater();
    raiseEvent(NetEvent::ClientDisconnected, clientId, unattached.join(u' '));
}

void sendToPeer(Peer& peer, Channel channel, const QByteArray& payload)
{
    sendFrame(peer, frame(channel, payload));
}

void sendFrame(Peer& peer, const QByteArray& frame)
{
    peer.socket->write(frame);
    peer.socket->flush();
}

void queueToPeer(Peer& peer, Channel channel, const QByteArray& payload)
{
    peer.socket->write(frame(channel, payload));
}

namespace {

// Tells the program when a wait has gone on long enough to offer a cancel, and that it ended.
class WaitNotice {
public:
    ~WaitNotice()
    {
        if (m_told && net().requestWaitNotice)
            net().requestWaitNotice(false);
    }
    // Tells the program, once, when the wait has gone on long enough to offer its cancel.
    void tellAfter(const QElapsedTimer& waited)
    {
        if (!m_told && waited.elapsed() >= requestNoticeMs && net().requestWaitNotice) {
            m_told = true;
            net().requestWaitNotice(true);
        }
    }

private:
    bool m_told = false;
};

// Runs the program's events that wait (in a long wait), then waits a short while for the
// server's bytes. The events of other sockets wait (the program's own connections, a server of this process, whose
// requests readOwnClients answers): a message handled now would read the server in the middle of
// this read. A client without an application (a tool) waits on the socket alone.
void waitForEvents(QTcpSocket& socket, bool longWait, qint64 remainingMs)
{
    constexpr int sliceMs = 20;
    // Only a wait long enough to offer its cancel lets the program's events run: a timer or a
    // redraw that ran in the middle of every short read reached state the read was changing
    // (a folder read half-way was taken for a damaged one).
    if (longWait && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    socket.waitForReadyRead(int(std::clamp<qint64>(remainingMs, 1, sliceMs)));
}

} // namespace

namespace {

void requireConnection(const NetState& s)
{
    if (!s.toServer || s.toServer->state() != QAbstractSocket::ConnectedState)
        raise(QStringLiteral("the connection to the server is not open"));
}

// Writes the request with a sequence no request waiting for its reply holds.
uint32_t sendRequest(NetState& s, const QByteArray& request)
{
    requireConnection(s);
    uint32_t sequence = ++s.lastSequence;
    while (sequence == 0 || s.awaited.count(sequence) != 0 || s.ahead.count(sequence) != 0)
        sequence = ++s.lastSequence;
    FrameWriter out(Channel::Request);
    out.reserve(4 + request.size());
    out.i32(int32_t(sequence)).bytes(request);
    s.toServer->write(out.take());
    s.toServer->flush();
    return sequence;
}

// Waits for the reply of the request sent as sequence (reply: what came of it already).
ReplyStatus awaitReply(NetState& s, uint32_t sequence, std::optional<QByteArray> reply, QByteArray& answer)
{
    s.awaited.emplace(sequence, std::move(reply));
    // However the wait ends, the request no longer waits.
    const auto forget = qScopeGuard([&s, sequence] { s.awaited.erase(sequence); });
    if (s.awaited.size() == 1)
        s.requestCancelled = false;
    const QDeadlineTimer deadline(remoteAnswerMs);
    QElapsedTimer waited;
    waited.start();
    WaitNotice notice;
    const auto arrived = [&s, sequence] {
        const auto waiting = s.awaited.find(sequence);
        return waiting != s.awaited.end() && waiting->second.has_value();
    };
    while (!arrived()) {
        if (!s.toServer)
            raise(QStringLiteral("the connection to the server ended"));
        if (s.requestCancelled) {
            // Every request of the wait is given up; the last one out clears the mark.
            if (s.awaited.size() == 1)
                s.requestCancelled = false;
            raise(QStringLiteral("the request to the server was cancelled"));
        }
        if (deadline.hasExpired()) {
            cutFromServer(QStringLiteral("The server did not answer in time."));
            raise(QStringLiteral("the server did not answer in time"));
        }
        readOwnClients();
        QTcpSocket* socket = s.toServer.get();
        if (socket->bytesAvailable() > 0)
            readFromServer();
        else if (!arrived()) {
            notice.tellAfter(waited);
            waitForEvents(*socket, waited.elapsed() >= requestNoticeMs, s.server ? 1 : deadline.remainingTime());
        }
    }
    // The reply is handed over as it came: the status byte first, then the answer.
    answer = std::move(*s.awaited.find(sequence)->second);
    const auto status = ReplyStatus(uint8_t(answer.front()));
    answer.remove(0, 1);
    return status;
}

} // namespace

ReplyStatus askServer(const QByteArray& request, QByteArray& answer)
{
    NetState& s = net();
    const uint32_t sequence = sendRequest(s, request);
    return awaitReply(s, sequence, std::nullopt, answer);
}

uint32_t sendAhead(const QByteArray& request)
{
    NetState& s = net();
    const uint32_t sequence = sendRequest(s, request);
    s.ahead.emplace(sequence, std::nullopt);
    return sequence;
}

ReplyStatus awaitAhead(uint32_t sequence, QByteArray& answer)
{
    NetState& s = net();
    const auto sent = s.ahead.find(sequence);
    if (sent == s.ahead.end())
        raise(QStringLiteral("the request sent ahead was given up"));
    std::optional<QByteArray> reply = std::move(sent->second);
    s.ahead.erase(sent);
    if (!reply)
        requireConnection(s);
    return awaitReply(s, sequence, std::move(reply), answer);
}

void dropAhead(uint32_t sequence) { net().ahead.erase(sequence); }

void ffnSetRequestWaitNotice(RequestWaitNotice notice) { net().requestWaitNotice = std::move(notice); }

void ffnCancelRequest()
{
    if (!net().awaited.empty())
        net().requestCancelled = true;
}

bool ffnRequestWaiting() { return !net().awaited.empty(); }

void ffnSetCallBack(NetCallback callback) { net().callback = std::move(callback); }

void ffnShare(const QString& shareName, int32_t port, int32_t& error)
{
    NetState& s = net();
    error = 0;
    if (s.server) {
        error = 1;
        return;
    }
    auto server = std::make_unique<ShareServer>();
    if (port < 1 || port > 65535 || !server->listen(QHostAddress::Any, quint16(port))) {
        error = 2;
        return;
    }
    s.server = std::move(server);
    s.served = currentState();
    s.clients.clear();
    QObject::connect(s.server.get(), &QTcpServer::newConnection, s.server.get(), acceptClients);
    raiseEvent(NetEvent::SharingStarted, 0,
               shareName + QStringLiteral(" on port ") + QString::number(port)
                   + (s.serverUsesTls ? QStringLiteral(" (TLS)") : QString()));
}

void ffnDisShare(int32_t& error)
{
    NetState& s = net();
    error = 0;
    if (!s.server) {
        error = 1;
        return;
    }
    s.server->close();
    s.handshakes.clear(); // the server's children: they go with it
    s.server.reset();
    s.served = nullptr;
    std::vector<int32_t> ids;
    for (const auto& [id, client] : s.clients)
        ids.push_back(id);
    for (int32_t id : ids)
        dropClient(id);
}

void ffnToClient(int32_t clientId, const QString& text, int32_t& error)
{
    NetState& s = net();
    auto it = s.clients.find(clientId);
    if (it == s.clients.end()) {
        error = 1;
        return;
    }
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() >= maxFrameBytes) {
        error = 2;
        return;
    }
    queueToPeer(it->second, Channel::Text, bytes);
    error = 0;
}

void ffnSetAccessLevel(int32_t clientId, int32_t level, int32_t groupId, int32_t userId)
{
    NetState& s = net();
    auto it = s.clients.find(clientId);
    if (it == s.clients.end())
        return;
    it->second.level = level;
    it->second.reader.setLimit(level >= 1 ? maxFrameBytes : maxLoginFrameBytes);
    if (level >= 1 && it->second.loginDeadline)
        it->second.loginDeadline->stop();
    it->second.groupId = groupId;
    it->second.userId = userId;
}

void ffnFileAttached(int32_t clientId, int32_t elementId)
{
    if (const auto it = net().clients.find(clientId); it != net().clients.end())
        it->second.addedFiles.erase(elementId);
}

bool ffnIsUnattachedFile(int32_t clientId, int32_t elementId)
{
    const auto it = net().clients.find(clientId);
    return it != net().clients.end() && it->second.addedFiles.count(elementId) > 0;
}

void ffnNoteLoginStep(int32_t clientId)
{
    if (const auto it = net().clients.find(clientId); it != net().clients.end())
        it->second.loginStep = true;
}

QString ffnClientAddress(int32_t clientId)
{
    const auto it = net().clients.find(clientId);
    if (it == net().clients.end())
        return {};
    // A server listening on every address sees an IPv4 peer as an IPv6-mapped one.
    const QHostAddress address = it->second.socket->peerAddress();
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

void ffnSetReadFilter(ReadFilter filter) { net().readFilter = std::move(filter); }

void ffnSetFileCheck(FileCheck check) { net().fileCheck = std::move(check); }

void ffnSetFolderCheck(FolderCheck check) { net().folderCheck = std::move(check); }

void ffnSetLoginLimits(const LoginLimits& limits) { net().loginLimits = limits; }

void ffnSetUnattachedLimits(const UnattachedLimits& limits) { net().unattachedLimits = limits; }

void ffnSetServerCertificate(const QString& certPath, const QString& keyPath, int32_t& error)
{
    NetState& s = net();
    error = 0;
    if (certPath.isEmpty() && keyPath.isEmpty()) {
        s.serverUsesTls = false;
        s.serverTls = QSslConfiguration();
        return;
    }
    QString why;
    QSslConfiguration configuration;
    if (!loadServerTls(certPath, keyPath, configuration, why)) {
        error = 1;
        setLastError(why);
        return;
    }
    s.serverTls = configuration;
    s.serverUsesTls = true;
}

void ffnSetClientTls(bool enabled, const QString& trustedPath)
{
    NetState& s = net();
    s.clientUsesTls = enabled;
    s.clientTrustPath = trustedPath;
}

void ffnConnect(const QString& address, const QString&, int32_t port, int32_t& error)
{
    NetState& s = net();
    error = 0;
    if (s.toServer || port < 1 || port > 65535) {
        error = 1;
        return;
    }
    const QString host = address.isEmpty() ? QStringLiteral("127.0.0.1") : address;
    s.serverReader.clear();
    s.bound = currentState();
    s.serverName = host + QStringLiteral("::") + QString::number(port);
    s.awaited.clear();
    s.ahead.clear();
    QTcpSocket* socket = nullptr;
    if (s.clientUsesTls) {
        auto* tls = new QSslSocket;
        tls->setSslConfiguration(clientTlsConfiguration(s.clientTrustPath));
        socket = tls;
    } else {
        socket = new QTcpSocket;
    }
    s.toServer.reset(socket);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, readFromServer);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, endConnection);
    QObject::connect(socket, &QTcpSocket::connected, socket,
                     [socket] { socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [socket](QAbstractSocket::SocketError e) {
        // A wait's time running out is no failure of the connection.
        if (net().toServer.get() != socket || e == QAbstractSocket::SocketTimeoutError)
            return;
        cutFromServer(socket->errorString());
    });
    if (auto* tls = qobject_cast<QSslSocket*>(socket))
        tls->connectToHostEncrypted(host, quint16(port));
    else
        socket->connectToHost(host, quint16(port));
}

void ffnDisConnect(int32_t& error)
{
    NetState& s = net();
    if (!s.toServer) {
        error = 1;
        return;
    }
    error = 0;
    endConnection();
}

void ffnToServer(const QString& text, int32_t& error)
{
    NetState& s = net();
    if (!s.toServer || s.toServer->state() != QAbstractSocket::ConnectedState) {
        error = 1;
        return;
    }
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() >= maxFrameBytes) {
        error = 2;
        return;
    }
    // A message may carry this client's own change: records read ahead are read again.
    s.readAhead.dropFetched();
    s.toServer->write(frame(Channel::Text, bytes));
    s.toServer->flush();
    error = 0;
}

bool ffnGetCallBackParams(int32_t handle, int32_t& code, int32_t& clientId, QString& text)
{
    NetState& s = net();
    auto it = s.events.find(handle);
    if (it == s.events.end())
        return false;
    code = it->second.code;
    clientId = it->second.clientId;
    if (it->second.held)
        s.heldMessageBytes -= int64_t(it->second.text.size()) * 2;
    text = std::move(it->second.text);
    s.events.erase(it);
    return true;
}

void forgetSessionState(Session::State* state)
{
    // A program that never used the network has nothing to forget (and at exit could not make
    // the state any more: its TLS settings need the application).
    if (!g_net)
        return;
    NetState& s = *g_net;
    if (s.served == state)
        s.served = nullptr;
    if (s.bound == state)
        s.bound = nullptr;
}

} // namespace korva::engine
