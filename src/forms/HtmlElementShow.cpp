/*
 * Fills an HTML element for a record, either with a page built from its own text or with a web
 * address. showHtmlElement chooses by the element's parameters; both ways expand a formula with
 * the record first. Page text is expanded with an HTML escaping function, while an address is
 * URL-encoded as a whole and then checked.
 */
#include "forms/HtmlElementShow.h"

#include "actions/ScriptVars.h"
#include "actions/TextFormulaVars.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/WinServices.h"
#include "folderview/HtmlPage.h"
#include "folderview/HtmlView.h"
#include "forms/ElementWidgets.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace korva {

namespace {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The page of an element that opens a web address: it follows links to web addresses only and
// reads no local files.
class WebAddressPage final : public QWebEnginePage {
public:
    explicit WebAddressPage(QObject* parent)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent)
    {
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    }

protected:
    // The main-frame argument is ignored, so frames inside the page are held to the same test as
    // the page itself.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return isWebAddress(url); }
};

void openWebAddress(QWebEngineView& view, const QUrl& url)
{
    // The page is replaced once and then kept for later records. The view is its parent and
    // deletes it.
    if (!dynamic_cast<WebAddressPage*>(view.page()))
        view.setPage(new WebAddressPage(&view));
    if (url.isEmpty())
        view.setHtml(QString());
    else
        view.setUrl(url);
}

QString escapedHtmlText(const QString& value)
{
    // toHtmlEscaped leaves the single quote alone. It must run first, or the ampersand of "&#39;"
    // would itself be escaped.
    QString escaped = value.toHtmlEscaped();
    escaped.replace(u'\'', QStringLiteral("&#39;"));
    escaped.replace(u'[', QStringLiteral("&#91;")); // no placeholder for a later expansion
    return escaped;
}

const VarStore& noPageVariables()
{
    static const VarStore none;
    return none;
}

} // namespace

QString htmlElementPage(const QString& pageFormula, const RecordData& record)
{
    return expandTextFormulaWith(pageFormula, record, noPageVariables(), escapedHtmlText);
}

QUrl htmlElementAddress(const QString& addressFormula, const RecordData& record)
{
    const UrlEncodeResult encoded
        = URLEncode(ieExpandTextFormula(addressFormula, record, noPageVariables()), true);
    if (encoded.error.number != 0)
        return {};
    // Strict parsing makes a malformed address invalid instead of repairing it. Like a failed
    // encoding or another scheme, it ends as an empty URL.
    const QUrl url(encoded.text, QUrl::StrictMode);
    return isWebAddress(url) ? url : QUrl();
}

void showHtmlElement(HtmlElement& element, const QString& elementParams, const RecordData& record)
{
    // A design host shows a placeholder, so no page is loaded there.
    if (element.Design() || !htmlEngineAvailable())
        return;
    QWebEngineView* view = element.view();
    if (!view)
        return;
    if (mathSafeVal(ParGet(elementParams, QStringLiteral("html_type")), true) == 0) {
        VarStore vars;
        frShowHtmlPage(
            view, htmlElementPage(ParGet(elementParams, QStringLiteral("html_text")), record), vars);
    } else {
        openWebAddress(*view, htmlElementAddress(ParGet(elementParams, QStringLiteral("html_url")), record));
    }
}

} // namespace korva
