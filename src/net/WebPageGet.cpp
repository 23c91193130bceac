#include "net/WebPageGet.h"

#include "net/HttpGet.h"
#include "shell/Log.h"

#include <QUrl>

namespace korva {

namespace {

// A page the program reads is a few kilobytes; more than this is not one of ours.
constexpr qint64 pageByteLimit = 1024 * 1024;

} // namespace

// Stand-in: a plain GET of an https page (the browser flag and post data are not used yet) until
// the sharing, mail and web subsystem brings its transfer layer; redirects to anything but
// https, pages over a megabyte and waits over 30 seconds answer "".
QString ieWebPageGet(const QString& address, int16_t, const QString&)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        txLogEvent(QStringLiteral("Web page not fetched, not a secure address: ") + address, QStringLiteral("warning"),
            true);
        return {};
    }
    const HttpGetResult reply = httpGet(url, pageByteLimit);
    QString text;
    if (reply.ok && reply.finalUrl.scheme() == QLatin1String("https"))
        text = QString::fromUtf8(reply.body);
    else
        txLogEvent(QStringLiteral("Web page not fetched: ") + address + QStringLiteral(" : ") + reply.error,
            QStringLiteral("warning"), true);
    return text;
}

} // namespace korva
