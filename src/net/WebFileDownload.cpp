#include "net/WebFileDownload.h"

#include "base/Log.h"
#include "common/WholeFile.h"
#include "net/HttpGet.h"
#include "store/OpenDatabaseFile.h"

#include <QUrl>

namespace korva {

namespace {

// Pictures and files put into fields; anything larger is refused.
constexpr qint64 downloadByteLimit = 1024LL * 1024 * 1024;

void logDownloadError(const QString& address, const QString& why)
{
    txLogEvent(QStringLiteral("Can not load file from URL: ") + address + QStringLiteral(" - ") + why,
        QStringLiteral("error"));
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
    const QUrl url = webAddressUrl(address);
    if (!isWebUrl(url)) {
        logDownloadError(address, QStringLiteral("not a web address"));
        return false;
    }
    // The bytes go straight into a file beside the target, which replaces it only when complete;
    // never the open database.
    WholeFile file(path);
    const auto cannotWrite = [&] {
        logDownloadError(address, QStringLiteral("the file '") + path + QStringLiteral("' can not be written: ") + file.error());
        return false;
    };
    if (neIsOpenDatabaseFile(path) || !file.open())
        return cannotWrite();
    qint64 written = 0;
    const HttpGetResult reply = httpGet(url, downloadByteLimit, [&file, &written](const char* data, size_t size) {
        written += qint64(size);
        return file.write(data, qint64(size));
    });
    // A write the disk refused stopped the download.
    if (!file.error().isEmpty())
        return cannotWrite();
    if (!reply.ok || written == 0) {
        file.cancel();
        logDownloadError(address, reply.ok ? QStringLiteral("nothing came") : reply.error);
        return false;
    }
    return file.commit() || cannotWrite();
}

} // namespace korva
