#include "net/HttpGet.h"

#include "shell/Progress.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace korva {

namespace {

constexpr int httpTimeoutMs = 30000;

} // namespace

HttpGetResult httpGet(const QUrl& url, qint64 byteLimit)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(httpTimeoutMs);
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
        [&reply, &tooLarge, byteLimit](qint64 received, qint64) {
            if (received > byteLimit) {
                tooLarge = true;
                reply->abort();
            }
        });
    suShowProgress(10, url.toDisplayString());
    if (!reply->isFinished())
        loop.exec();
    suShowProgress(200);
    HttpGetResult result;
    result.finalUrl = reply->url();
    if (tooLarge)
        result.error = QStringLiteral("more than %1 bytes").arg(byteLimit);
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    else {
        result.ok = true;
        result.body = reply->readAll();
    }
    return result;
}

} // namespace korva
