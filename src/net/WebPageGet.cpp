#include "net/WebPageGet.h"

#include "shell/Log.h"
#include "shell/Progress.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace korva {

namespace {

// A page the program reads is a few kilobytes; more than this is not one of ours.
constexpr qint64 pageByteLimit = 1024 * 1024;
constexpr int timeoutMs = 30000;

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
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [reply](qint64 received, qint64) {
        if (received > pageByteLimit)
            reply->abort();
    });
    suShowProgress(10, url.toDisplayString());
    if (!reply->isFinished())
        loop.exec();
    suShowProgress(200);
    QString text;
    if (reply->error() == QNetworkReply::NoError && reply->url().scheme() == QLatin1String("https"))
        text = QString::fromUtf8(reply->readAll());
    else
        txLogEvent(QStringLiteral("Web page not fetched: ") + address + QStringLiteral(" : ") + reply->errorString(),
            QStringLiteral("warning"), true);
    delete reply;
    return text;
}

} // namespace korva
