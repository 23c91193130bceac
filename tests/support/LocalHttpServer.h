// A small web server on the loopback address for the web tests: it answers each path from a
// table the test fills, and remembers the requests it got.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

namespace korva::testing {

struct HttpRequestSeen {
    QByteArray method;
    QByteArray path;
    QByteArray headers; // the header lines as they came
    QByteArray body;
};

struct HttpAnswer {
    QByteArray status = "200 OK";
    QByteArray contentType = "text/html";
    QByteArray body;
    QByteArray extraHeaders; // whole lines, each ending in CR LF
    int delayMs = 0;         // before the answer goes
    bool never = false;      // the answer never comes
    bool echo = false;       // the body is the request's method, a blank and its body
};

class LocalHttpServer final : public QObject {
public:
    LocalHttpServer();
    QString url(const char* path) const; // "http://127.0.0.1:<port><path>"
    void answer(const QByteArray& path, const HttpAnswer& answer);
    QList<HttpRequestSeen> requests;

private:
    void serve(class QTcpSocket* socket);
    QTcpServer m_server;
    QHash<QByteArray, HttpAnswer> m_answers;
};

} // namespace korva::testing
