/*
 * Fetches a web address through a CurlTransfer and gathers the answer in an HttpGetResult. httpGet
 * refuses what isWebUrl does not accept, sets its options before the start, waits while showing
 * progress, and reads the details from the handle while the transfer still exists.
 */
#include "net/HttpGet.h"

#include "base/Progress.h"
#include "net/CurlTransfer.h"

#include <curl/curl.h>

namespace korva {

namespace {

// Read at the start of a fetch, so a new value counts from the next httpGet on.
int httpWaitLimit = 23;

// However steadily the bytes come, a fetch ends after this long.
constexpr int httpWholeFetchSeconds = 600;

constexpr long httpMaxRedirects = 10;

} // namespace

int httpWaitSeconds() { return httpWaitLimit; }

void setHttpWaitSeconds(int seconds) { httpWaitLimit = seconds; }

bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl webAddressUrl(const QString& text)
{
    // Other text without a scheme stays as typed, and isWebUrl then turns it down.
    const QString trimmed = text.trimmed();
    const bool bare = trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    return QUrl(bare ? QStringLiteral("https://") + trimmed : trimmed);
}

HttpGetResult httpGet(const QUrl& url, qint64 byteLimit, const std::function<bool(const char*, size_t)>& sink)
{
    HttpGetResult result;
    result.finalUrl = url;
    if (!isWebUrl(url)) {
        result.error = QStringLiteral("not a web address");
        return result;
    }
    const bool secure = url.scheme().toLower() == QLatin1String("https");
    CurlTransfer transfer;
    CURL* easy = transfer.handle();
    transfer.setUrl(url.toEncoded());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Chosen by the starting address for the whole chain of redirects.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, httpMaxRedirects);
    // Makes a status such as 404 a failed transfer; otherwise the error page would come back as
    // the body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0 (compatible; KORVA)");
    transfer.setByteLimit(byteLimit);
    transfer.setStallLimit(httpWaitLimit);
    transfer.setTimeLimit(httpWholeFetchSeconds);
    if (sink)
        transfer.setSink(sink);

    suShowProgress(10, url.toDisplayString(), true);
    transfer.start();
    // The fetch fills the bar from 10 to 90: a fraction of 0.5 shows as 50.
    transfer.wait([&transfer] { suShowProgress(10 + 80 * transfer.fractionDone(), QStringLiteral("...")); });
    suShowProgress(200);

    // Both strings belong to the curl handle, so they are copied here. They are read before the
    // outcome is known, so a failed fetch can report them too.
    char* effective = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        result.finalUrl = QUrl::fromEncoded(effective);
    char* contentType = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        result.contentType = contentType;
    // A failed fetch leaves the body empty, but a sink may already have taken part of the bytes.
    result.ok = transfer.outcome() == CurlOutcome::Done;
    if (result.ok)
        result.body = transfer.body();
    else
        result.error = transfer.error();
    return result;
}

} // namespace korva
