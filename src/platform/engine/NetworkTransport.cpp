// The network layer's transport: TCP connections carrying length-prefixed frames.
//
// A frame is a 32-bit little-endian length of what follows, one channel byte and the channel's
// bytes. A peer that announces more than maxFrameBytes, or an unknown channel, is cut off.
#include "platform/engine/Network.h"

#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstring>
#include <map>
#include <memory>

namespace korva::engine {

namespace {

enum Channel : uint8_t {
    Welcome = 0, // server to client once the connection stands: "lev0"
    Text = 1,    // a message, UTF-8
};

struct Event {
    int32_t code = 0;
    int32_t clientId = 0;
    QString text;
};

// Splits a socket's bytes into frames.
class FrameReader {
public:
    // Appends what arrived; false when the peer sent something that is no frame of ours.
    bool feed(const QByteArray& bytes)
    {
        m_buffer.append(bytes);
        return true;
    }
    // The next whole frame, if any; false in ok when the stream is damaged.
    bool next(uint8_t& channel, QByteArray& payload, bool& ok)
    {
        ok = true;
        if (m_buffer.size() < 4)
            return false;
        uint32_t length = 0;
        std::memcpy(&length, m_buffer.constData(), 4);
        if (length < 1 || int64_t(length) > maxFrameBytes) {
            ok = false;
            return false;
        }
        if (m_buffer.size() < qsizetype(4 + length))
            return false;
        channel = uint8_t(m_buffer[4]);
        payload = m_buffer.mid(5, qsizetype(length) - 1);
        m_buffer.remove(0, qsizetype(4 + length));
        return true;
    }

private:
    QByteArray m_buffer;
};

QByteArray frame(uint8_t channel, const QByteArray& payload)
{
    QByteArray out;
    const uint32_t length = uint32_t(payload.size() + 1);
    out.resize(4);
    std::memcpy(out.data(), &length, 4);
    out.append(char(channel));
    out.append(payload);
    return out;
}

struct Client {
    std::unique_ptr<QTcpSocket> socket;
    FrameReader reader;
    int32_t level = 0;
    int32_t groupId = -1;
    int32_t userId = -1;
};

struct State {
    NetCallback callback;
    std::map<int32_t, Event> events;
    int32_t nextHandle = 1;

    std::unique_ptr<QTcpServer> server;
    std::map<int32_t, Client> clients;
    int32_t nextClientId = 1;

    std::unique_ptr<QTcpSocket> toServer;
    FrameReader serverReader;
};

State& net()
{
    static State s;
    return s;
}

void raiseEvent(int32_t code, int32_t clientId, const QString& text)
{
    State& s = net();
    const int32_t handle = s.nextHandle++;
    s.events[handle] = Event{code, clientId, text};
    if (s.callback)
        s.callback(handle, int32_t(text.size()));
    else
        s.events.erase(handle);
}

void dropClient(int32_t clientId)
{
    State& s = net();
    auto it = s.clients.find(clientId);
    if (it == s.clients.end())
        return;
    std::unique_ptr<QTcpSocket> socket = std::move(it->second.socket);
    s.clients.erase(it);
    socket->disconnect();
    socket->abort();
    socket.release()->deleteLater();
    raiseEvent(NetEvent::ClientDisconnected, clientId, {});
}

void readFromClient(int32_t clientId)
{
    State& s = net();
    auto it = s.clients.find(clientId);
    if (it == s.clients.end())
        return;
    Client& client = it->second;
    client.reader.feed(client.socket->readAll());
    uint8_t channel = 0;
    QByteArray payload;
    bool ok = true;
    while (client.reader.next(channel, payload, ok)) {
        if (channel != Text) {
            ok = false;
            break;
        }
        raiseEvent(NetEvent::Message, clientId, QString::fromUtf8(payload));
        if (!s.clients.count(clientId)) // the handler may have dropped it
            return;
    }
    if (!ok)
        dropClient(clientId);
}

void acceptClients()
{
    State& s = net();
    while (QTcpSocket* socket = s.server->nextPendingConnection()) {
        const int32_t id = s.nextClientId++;
        Client& client = s.clients[id];
        client.socket.reset(socket);
        QObject::connect(socket, &QTcpSocket::readyRead, [id] { readFromClient(id); });
        QObject::connect(socket, &QTcpSocket::disconnected, [id] { dropClient(id); });
        raiseEvent(NetEvent::ClientConnected, id, {});
        socket->write(frame(Welcome, QByteArrayLiteral("lev0")));
    }
}

void endConnection()
{
    State& s = net();
    if (!s.toServer)
        return;
    std::unique_ptr<QTcpSocket> socket = std::move(s.toServer);
    socket->disconnect();
    socket->abort();
    socket.release()->deleteLater();
    s.serverReader = FrameReader{};
    raiseEvent(NetEvent::ConnectionEnded, 0, {});
}

void readFromServer()
{
    State& s = net();
    if (!s.toServer)
        return;
    s.serverReader.feed(s.toServer->readAll());
    uint8_t channel = 0;
    QByteArray payload;
    bool ok = true;
    while (s.toServer && s.serverReader.next(channel, payload, ok)) {
        if (channel == Welcome)
            raiseEvent(NetEvent::ConnectionStands, 0, QString::fromUtf8(payload));
        else if (channel == Text)
            raiseEvent(NetEvent::Message, 0, QString::fromUtf8(payload));
        else {
            ok = false;
            break;
        }
    }
    if (!ok) {
        raiseEvent(NetEvent::NetworkError, 0, QStringLiteral("The server sent data that is not understood."));
        endConnection();
    }
}

} // namespace

void ffnSetCallBack(NetCallback callback) { net().callback = std::move(callback); }

void ffnShare(const QString& shareName, int32_t port, int32_t& error)
{
    State& s = net();
    error = 0;
    if (s.server) {
        error = 1;
        return;
    }
    auto server = std::make_unique<QTcpServer>();
    if (port < 1 || port > 65535 || !server->listen(QHostAddress::Any, quint16(port))) {
        error = 2;
        return;
    }
    s.server = std::move(server);
    s.clients.clear();
    QObject::connect(s.server.get(), &QTcpServer::newConnection, acceptClients);
    raiseEvent(NetEvent::SharingStarted, 0, shareName + QStringLiteral(" on port ") + QString::number(port));
}

void ffnDisShare(int32_t& error)
{
    State& s = net();
    error = 0;
    if (!s.server) {
        error = 1;
        return;
    }
    s.server->close();
    s.server.reset();
    std::vector<int32_t> ids;
    for (const auto& [id, client] : s.clients)
        ids.push_back(id);
    for (int32_t id : ids)
        dropClient(id);
}

void ffnToClient(int32_t clientId, const QString& text, int32_t& error)
{
    State& s = net();
    auto it = s.clients.find(clientId);
    if (it == s.clients.end()) {
        error = 1;
        return;
    }
    it->second.socket->write(frame(Text, text.toUtf8()));
    error = 0;
}

void ffnSetAccessLevel(int32_t clientId, int32_t level, int32_t groupId, int32_t userId)
{
    State& s = net();
    auto it = s.clients.find(clientId);
    if (it == s.clients.end())
        return;
    it->second.level = level;
    it->second.groupId = groupId;
    it->second.userId = userId;
}

void ffnConnect(const QString& address, const QString&, int32_t port, int32_t& error)
{
    State& s = net();
    error = 0;
    if (s.toServer || port < 1 || port > 65535) {
        error = 1;
        return;
    }
    s.serverReader = FrameReader{};
    s.toServer = std::make_unique<QTcpSocket>();
    QTcpSocket* socket = s.toServer.get();
    QObject::connect(socket, &QTcpSocket::readyRead, readFromServer);
    QObject::connect(socket, &QTcpSocket::disconnected, endConnection);
    QObject::connect(socket, &QTcpSocket::errorOccurred, [socket](QAbstractSocket::SocketError) {
        if (net().toServer.get() != socket)
            return;
        raiseEvent(NetEvent::NetworkError, 0, socket->errorString());
        endConnection();
    });
    socket->connectToHost(address, quint16(port));
}

void ffnDisConnect(int32_t& error)
{
    State& s = net();
    if (!s.toServer) {
        error = 1;
        return;
    }
    error = 0;
    endConnection();
}

void ffnToServer(const QString& text, int32_t& error)
{
    State& s = net();
    if (!s.toServer || s.toServer->state() != QAbstractSocket::ConnectedState) {
        error = 1;
        return;
    }
    s.toServer->write(frame(Text, text.toUtf8()));
    error = 0;
}

bool ffnGetCallBackParams(int32_t handle, int32_t& code, int32_t& clientId, QString& text)
{
    State& s = net();
    auto it = s.events.find(handle);
    if (it == s.events.end())
        return false;
    code = it->second.code;
    clientId = it->second.clientId;
    text = std::move(it->second.text);
    s.events.erase(it);
    return true;
}

} // namespace korva::engine
