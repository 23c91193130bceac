#include "net/WebBrowserFetch.h"

#include "base/Log.h"
#include "base/Progress.h"
#include "common/EventWait.h"
#include "net/CurlTransfer.h"
#include "net/HttpGet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QUrl>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <cmath>
#include <memory>
#include <optional>

namespace korva {

namespace {

const QString pageComplete = QStringLiteral("complete");

// Reading the body back from the page is quick; a page whose script blocks it gets this long.
constexpr int bodyReadMs = 5000;
constexpr int browserPollMs = 20;

// A page that may show nothing of this computer: it only goes to web addresses (and the inline
// documents pages build for themselves), and its profile keeps no cookies or cache on disk.
class FetchPage final : public QWebEnginePage {
public:
    explicit FetchPage(QWebEngineProfile* profile)
        : QWebEnginePage(profile)
    {
        QWebEngineSettings* s = settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        // The tag follows the page's own load: its end waits for every frame of the page, so a
        // page with frames is not taken before its frames are there.
        connect(this, &QWebEnginePage::loadFinished, this, &FetchPage::WB1_DocumentComplete);
    }

    QString tag; // "" while a fetch loads, "complete" once the page finished loading
    bool loadedOk = false;

private:
    void WB1_DocumentComplete(bool ok)
    {
        loadedOk = ok;
        tag = pageComplete;
    }

    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        const QString scheme = url.scheme().toLower();
        return isWebUrl(url) || scheme == QLatin1String("about") || scheme == QLatin1String("data")
            || scheme == QLatin1String("blob");
    }
};

// One browser for the run, as one page is fetched at a time. The page must go before its
// profile, and both before the browser engine shuts down with the application.
struct Browser {
    QWebEngineProfile* profile = new QWebEngineProfile; // no storage name: off the record
    FetchPage* page = new FetchPage(profile);
    ~Browser()
    {
        delete page;
        delete profile;
    }
};

Browser*& theBrowser()
{
    static Browser* browser = nullptr;
    return browser;
}

void dropBrowser()
{
    delete theBrowser();
    theBrowser() = nullptr;
}

FetchPage* browser()
{
    if (!theBrowser()) {
        theBrowser() = new Browser;
        // Added after the engine's own, so it runs before it when the application ends.
        qAddPostRoutine(dropBrowser);
    }
    return theBrowser()->page;
}

} // namespace

QString browserFetchPage(const QUrl& url, const QString& formData)
{
    // A fetch started by a window event during another's wait would take over its page.
    static bool fetching = false;
    if (fetching) {
        txLogEvent(QStringLiteral("Import HTML Request refused, another page is loading: ") + url.toDisplayString(),
            QStringLiteral("error"));
        return {};
    }
    const QScopedValueRollback busy(fetching, true);
    FetchPage* page = browser();
    page->tag.clear();
    if (formData.isEmpty()) {
        page->load(url);
    } else {
        QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
        request.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
        request.setPostData(formData.toUtf8() + QByteArrayLiteral("\r\n\r\n"));
        page->load(request);
    }
    QElapsedTimer clock;
    clock.start();
    const double limit = httpWaitSeconds();
    double elapsed = 0;
    do {
        suShowProgress(std::floor(4 * elapsed), QStringLiteral("..."));
        runEventsFor(browserPollMs);
        elapsed = clock.elapsed() / 1000.0;
    } while (page->tag != pageComplete && elapsed < limit);
    suShowProgress(200);

    if (page->tag != pageComplete) {
        page->triggerAction(QWebEnginePage::Stop);
        txLogEvent(QStringLiteral("Import HTML Request Timeout: ") + url.toDisplayString(), QStringLiteral("error"));
        return {};
    }
    if (!page->loadedOk) {
        txLogEvent(QStringLiteral("Import HTML Request failed: ") + url.toDisplayString(), QStringLiteral("error"));
        return {};
    }
    return wbHTML();
}

QString wbHTML()
{
    // Shared with the callback, which may come after this has given up.
    const auto answer = std::make_shared<std::optional<QString>>();
    browser()->runJavaScript(QStringLiteral("document.body ? document.body.innerHTML : ''"),
        [answer](const QVariant& result) { *answer = result.toString(); });
    QElapsedTimer clock;
    clock.start();
    while (!answer->has_value() && clock.elapsed() < bodyReadMs)
        runEventsFor(browserPollMs);
    return answer->value_or(QString());
}

} // namespace korva
