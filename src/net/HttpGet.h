// One HTTP(S) GET on the window thread, shown in the progress display while it runs, with a
// size limit and time limits.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <functional>

namespace korva {

struct HttpGetResult {
    bool ok = false;
    QByteArray body;        // empty when a sink took the bytes
    QByteArray contentType; // the server's Content-Type
    QString error;          // why it failed, for the log
    QUrl finalUrl;          // where redirects led
};

// Only http and https addresses are fetched, and redirects lead only to those (from https only
// to https), so an address cannot read local files. Server certificates are checked. More than
// byteLimit bytes, an error status of the server, or no byte for httpWaitSeconds() fail the
// fetch. A sink takes the bytes as they come instead of the result's body; answering false it
// ends the fetch.
HttpGetResult httpGet(const QUrl& url, qint64 byteLimit,
    const std::function<bool(const char* data, size_t size)>& sink = {});

// How long a web fetch may wait for the server: 23 seconds; tests shorten it.
int httpWaitSeconds();
void setHttpWaitSeconds(int seconds);

// Whether the address is an http or https address with a host.
bool isWebUrl(const QUrl& url);

// The address typed or stored as a URL; one beginning with "www." and no scheme is taken as https.
QUrl webAddressUrl(const QString& text);

} // namespace korva
