/*
 * Runs the program's web views on the browser engine: a view gets its page on its first load, then
 * a document, then new body contents, while scripts carry requests back out of the page.
 * loadHtmlDocument prepares the view itself; the other calls on a page leave an unprepared view
 * alone or answer for it at once. The state lives on the view in two dynamic properties, whether
 * it is prepared and the number of its latest load. Answers from page scripts come later through
 * callbacks, not as return values.
 */
#include "folderview/HtmlView.h"

#include "base/Log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>

#include <unistd.h>

#include <vector>

namespace korva {

namespace {

const char* const preparedProperty = "korvaHtmlView";
const char* const loadProperty = "korvaHtmlLoad";

// Compares the scheme only, in any letter case, so an address without a scheme counts as not
// local. "data" must stay in the list: setHtml hands its document to the engine as a data address.
bool isLocal(const QUrl& url)
{
    static const QStringList local { QStringLiteral("file"), QStringLiteral("data"), QStringLiteral("blob"),
        QStringLiteral("about"), QStringLiteral("qrc") };
    return local.contains(url.scheme(), Qt::CaseInsensitive);
}

// The pages are the database's own: they may show local files, never fetch from the web.
class LocalContentOnly final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!isLocal(info.requestUrl()))
            info.block(true);
    }
};

// A link to a web address leaves the page as it is, instead of an error page in its place.
class LocalPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return isLocal(url); }
};

// Every document of the views: a typed character does nothing.
QWebEngineScript keyPressCancel()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("korvaKeys"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    // Listening on the document in the capture phase runs this before the key press reaches an
    // element, and preventDefault stops the character from being entered.
    script.setSourceCode(
        QStringLiteral("document.addEventListener('keypress', function (e) { e.preventDefault(); }, true);"));
    return script;
}

// The text as a script's string literal.
QString scriptString(const QString& text)
{
    // A JSON document holds an array or an object at its top, so the text is wrapped in an array
    // and the brackets are cut off again: a"b becomes ["a\"b"] and then "a\"b".
    const QByteArray json = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

bool sandboxTurnedOff()
{
    // The variable must be exactly "1", while the switch may stand anywhere among other flags.
    return qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1"
        || qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

} // namespace

bool htmlEngineAvailable()
{
    // Worked out on the first call and kept, so the log gets its line once and later changes to
    // the environment have no effect.
    static const bool available = [] {
        if (geteuid() != 0 || sandboxTurnedOff())
            return true;
        txWriteLogLine(
            QStringLiteral("The HTML views stay empty: the browser engine does not run for the root user "
                           "with its sandbox on. Start the program as another user, or set "
                           "QTWEBENGINE_DISABLE_SANDBOX=1 to run it without the sandbox."));
        return false;
    }();
    return available;
}

void HtmlView::setVisible(bool visible)
{
    // Asked to show without a usable engine, the view is told to hide. A call that hides the view
    // does not reach the engine check.
    QWebEngineView::setVisible(visible && htmlEngineAvailable());
}

bool htmlViewPrepared(const QWebEngineView& view)
{
    return view.property(preparedProperty).toBool();
}

bool prepareHtmlView(QWebEngineView& view)
{
    // A second call must not go further: a new page would throw away the document the view shows.
    if (htmlViewPrepared(view))
        return true;
    if (!htmlEngineAvailable())
        return false;
    // The engine releases its profile when the application ends, after the windows' own end:
    // the views that show its pages go when the event loop has ended, while it still runs.
    static std::vector<QPointer<QWebEngineView>> views;
    // A view destroyed early leaves a null entry behind, so the list does not become empty again
    // before the quit handler clears it, and the handler is connected once. Deleting a null entry
    // does nothing.
    if (views.empty())
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            for (const QPointer<QWebEngineView>& shown : views)
                delete shown.data();
            views.clear();
        });
    views.emplace_back(&view);
    // The view owns the page and the page owns its request filter, so both go when the view is
    // deleted.
    auto* page = new LocalPage(QWebEngineProfile::defaultProfile(), &view);
    page->setUrlRequestInterceptor(new LocalContentOnly(page));
    page->scripts().insert(keyPressCancel());
    view.setPage(page);
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    // Set last, so that a view counts as prepared only with its page, filter and key script in
    // place.
    view.setProperty(preparedProperty, true);
    return true;
}

bool loadHtmlDocument(QWebEngineView& view, const QString& html, const QUrl& base, int waitMs)
{
    if (!prepareHtmlView(view))
        return false;
    // A later call for the same view takes it over; this one then leaves the view to it.
    const int load = view.property(loadProperty).toInt() + 1;
    // If the count was 4, this call is load 5. A call made for the same view during the wait
    // raises it to 6, and the comparison at the end then returns false here.
    view.setProperty(loadProperty, load);
    bool loaded = false;
    QEventLoop wait;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    // The local event loop is the context object, so the connection ends with this call; a
    // document that finishes after the time limit cannot write into variables that are gone.
    // Connected before setHtml so that the signal is not missed.
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, &wait, [&](bool ok) {
        loaded = ok;
        wait.quit();
    });
    view.setHtml(html, base);
    limit.start(waitMs);
    wait.exec();
    return loaded && view.property(loadProperty).toInt() == load;
}

void setHtmlBody(QWebEngineView& view, const QString& body)
{
    if (!htmlViewPrepared(view))
        return;
    // Only the body's contents change, so styles in the head stay. Script elements inserted
    // through innerHTML do not run, though handler attributes in the new body do work.
    view.page()->runJavaScript(
        QStringLiteral("if (document.body) document.body.innerHTML = %1;").arg(scriptString(body)));
}

void takeHtmlRequest(QWebEngineView& view, std::function<void(const HtmlRequest&)> done)
{
    if (!htmlViewPrepared(view)) {
        done({});
        return;
    }
    // Reading and clearing run as one step of the page, so no click can come between them.
    static const QString take = QStringLiteral(
        "(function () {"
        " function cell(n) { return document.getElementById(n) || document.getElementsByName(n)[0]; }"
        " var act = cell('korvaact');"
        " if (!act) return null;"
        " var request = [String(act.alt)];"
        " for (var i = 1; i <= 3; ++i) { var p = cell('korvapar' + i); request.push(p ? String(p.alt) : ''); "
        "}"
        " act.alt = '';"
        " return request;"
        "})()");
    view.page()->runJavaScript(take, [done = std::move(done)](const QVariant& answer) {
        const QStringList cells = answer.toStringList();
        HtmlRequest request;
        // A page without the action cell answers null, which gives an empty list and leaves the
        // request empty. A missing parameter cell still sends "", so a real request has four
        // entries.
        if (cells.size() == 4)
            request = { cells[0].trimmed().toLower(), cells[1], cells[2], cells[3] };
        done(request);
    });
}

void runDoubleClickScriptAt(QWebEngineView& view, const QPoint& point, std::function<void(bool)> done)
{
    if (!htmlViewPrepared(view)) {
        done(false);
        return;
    }
    // elementFromPoint counts in the page's own pixels: at zoom 1.5 the view's point (300, 150) is
    // (200, 100) in the page.
    const double zoom = view.zoomFactor() > 0 ? view.zoomFactor() : 1.0;
    // The walk upwards finds handlers set as ondblclick, not listeners added by script. The
    // handler is called directly, so the event does not travel on to outer elements.
    const QString script = QStringLiteral("(function () {"
                                          " var e = document.elementFromPoint(%1, %2);"
                                          " while (e && !e.ondblclick) e = e.parentElement;"
                                          " if (!e) return false;"
                                          " e.ondblclick.call(e, new MouseEvent('dblclick'));"
                                          " return true;"
                                          "})()")
                               .arg(point.x() / zoom)
                               .arg(point.y() / zoom);
    view.page()->runJavaScript(script, [done = std::move(done)](const QVariant& ran) { done(ran.toBool()); });
}

} // namespace korva
