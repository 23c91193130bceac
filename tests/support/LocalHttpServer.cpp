/*
 * Runs a loopback HTTP server inside the event loop of the thread that created it, so replies go
 * out only while that loop runs. Each connection's bytes pass to serve(), which gathers a whole
 * request, records it in requests and looks its path up in m_answers. The table is read at that
 * moment, so answer() must be called before the request comes in.
 */
#include "support/LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace korva::testing {

LocalHttpServer::LocalHttpServer()
{
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString LocalHttpServer::url(const char* path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QString::fromLatin1(path));
}

void LocalHttpServer::answer(const QByteArray& path, const HttpAnswer& answer) { m_answers.insert(path, answer); }

void LocalHttpServer::serve(QTcpSocket* socket)
{
    // The whole request is kept on the socket until its head and body are in.
    QByteArray data = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", data);
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = data.left(headEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // TCP may deliver a request in pieces. With the blank line found at 60 and a Content-Length of
    // 5, nothing happens until 69 bytes are in.
    if (data.size() < headEnd + 4 + length)
        return;
    socket->setProperty("request", QByteArray());
    const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
    HttpRequestSeen seen{first.value(0), first.value(1), head, data.mid(headEnd + 4, length)};
    requests.append(seen);

    // The match is exact and includes any query: "/a?x=1" does not find an answer stored for "/a".
    const HttpAnswer answer = m_answers.value(seen.path, HttpAnswer{"404 Not Found", "text/plain", "no such page"});
    if (answer.never)
        return;
    const QByteArray body = answer.echo ? seen.method + ' ' + seen.body : answer.body;
    const QByteArray reply = "HTTP/1.1 " + answer.status + "\r\nContent-Type: " + answer.contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n"
        + answer.extraHeaders + "\r\n" + body;
    // The socket is the timer's context, so a connection deleted during the delay cancels its
    // reply.
    QTimer::singleShot(answer.delayMs, socket, [socket, reply] {
        socket->write(reply);
        socket->disconnectFromHost();
    });
}

} // namespace korva::testing
