#include "net/WebFileDownload.h"

#include "net/HttpGet.h"
#include "shell/Log.h"

#include <QSaveFile>
#include <QUrl>

namespace korva {

namespace {

// Pictures and files put into fields; anything larger is refused rather than held in memory.
constexpr qint64 downloadByteLimit = 256LL * 1024 * 1024;

void logDownloadError(const QString& address, const QString& why)
{
    txLogEvent(QStringLiteral("Can't download '") + address + QStringLiteral("': ") + why, QStringLiteral("error"));
}

} // namespace

bool ieIsWebAddress(const QString& text)
{
    return text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

bool ieDownloadWebFile(const QString& address, const QString& path)
{
    const QString trimmed = address.trimmed();
    const bool bare = trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    const QUrl url(bare ? QStringLiteral("https://") + trimmed : trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        logDownloadError(address, QStringLiteral("not a web address"));
        return false;
    }
    const HttpGetResult reply = httpGet(url, downloadByteLimit);
    if (!reply.ok) {
        logDownloadError(address, reply.error);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reply.body) != reply.body.size() || !file.commit()) {
        logDownloadError(address, QStringLiteral("the file '") + path + QStringLiteral("' can not be written"));
        return false;
    }
    return true;
}

} // namespace korva
