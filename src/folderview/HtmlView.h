// The browser engine behind the main window's web views: preparing a view's page, loading the
// blank page, setting the page body and exchanging requests with the page's script.
#pragma once

#include <QString>
#include <QWebEngineView>

#include <functional>

class QPoint;
class QUrl;

namespace korva {

// A web view of the program. Shown, a view starts the engine, which cannot run as root with its
// sandbox on; such a view then stays hidden instead of ending the program.
class HtmlView final : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;
    void setVisible(bool visible) override;
};

// Whether this process may start the browser engine. Its sandbox does not run for the root
// user: as root the views stay empty (and the log says why) unless whoever started the program
// turned the sandbox off (QTWEBENGINE_DISABLE_SANDBOX=1, or --no-sandbox in
// QTWEBENGINE_CHROMIUM_FLAGS).
bool htmlEngineAvailable();

// Gives the view its page when it has none yet: an off-the-record profile, local content only
// (requests to web addresses are refused), no context menu of the browser's own and character
// keys cancelled in every document it shows. False when the engine cannot run.
bool prepareHtmlView(QWebEngineView& view);
// Whether the view has been given its page (before that it has no document to ask).
bool htmlViewPrepared(const QWebEngineView& view);

// Shows the document and waits, letting window events through, until it has loaded or the time
// is up. False when it did not load or a later call took the view over meanwhile.
bool loadHtmlDocument(QWebEngineView& view, const QString& html, const QUrl& base, int waitMs);

// Replaces the HTML of the shown document's body.
void setHtmlBody(QWebEngineView& view, const QString& body);

// An action request left in a page by an action link.
struct HtmlRequest {
    QString action; // trimmed, lower case; "" when none waits
    QString parameter1;
    QString parameter2;
    QString parameter3;
};

// Reads the page's request and clears it in one step of the page's script, so a click is
// served once; done gets it later (an empty request for a view without a page or cells).
void takeHtmlRequest(QWebEngineView& view, std::function<void(const HtmlRequest&)> done);

// Runs the double-click script of the element at the point of the view (or of the nearest
// element around it that has one); done tells whether one ran.
void runDoubleClickScriptAt(QWebEngineView& view, const QPoint& point, std::function<void(bool)> done);

} // namespace korva
