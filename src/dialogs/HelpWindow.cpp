/*
 * Shows help pages in a single window that is made at the first request and reused afterwards. A
 * request first loads its page, falling back from the topic to the contents page and then to a
 * message, and only then is the window tied to an owner and shown or raised. The folder of the
 * latest request is kept for the contents button, and the browser's history signal keeps the back
 * and forward buttons up to date.
 */
#include "dialogs/HelpWindow.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "dialogs/Help.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QWindow>

namespace korva {

namespace {

constexpr double helpWidthTwips = 10500;
constexpr double helpHeightTwips = 8400;
constexpr double helpMargin = 60;
constexpr double helpButtonWidth = 1215;
constexpr double helpButtonHeight = 375;

// The QPointer turns null when the window is deleted, so the next request makes a new one instead
// of using a dangling pointer.
QPointer<HelpWindow>& helpInstance()
{
    static QPointer<HelpWindow> window;
    return window;
}

// The file and anchor of a topic such as "charts.htm#p1".
QUrl topicUrl(const QString& folder, const QString& topic)
{
    // The anchor is split off first, because in a local file path the "#" would count as part of
    // the file name. "charts.htm#p1" gives the file charts.htm and the fragment p1; a topic
    // without "#" is the file name as a whole.
    const qsizetype hash = topic.indexOf(u'#');
    QUrl url = QUrl::fromLocalFile(QDir(folder).filePath(hash < 0 ? topic : topic.left(hash)));
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    return url;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlags(Qt::Window);
    resize(ui::pixelsFromTwips(helpWidthTwips), ui::pixelsFromTwips(helpHeightTwips));
    setCaption(txGetText(756, 0));
    // The buttons stand in a row one margin apart, with left edges at 60, 1335 and 2610 twips.
    ContentsButt = ui::placeControl<ui::Button>(this, "ContentsButt", helpMargin, helpMargin, helpButtonWidth, helpButtonHeight);
    BackButt = ui::placeControl<ui::Button>(
        this, "BackButt", 2 * helpMargin + helpButtonWidth, helpMargin, helpButtonWidth, helpButtonHeight);
    ForwardButt = ui::placeControl<ui::Button>(
        this, "ForwardButt", 3 * helpMargin + 2 * helpButtonWidth, helpMargin, helpButtonWidth, helpButtonHeight);
    ContentsButt->setCaption(txGetText(756, 1));
    BackButt->setCaption(txGetText(756, 2));
    ForwardButt->setCaption(txGetText(756, 3));
    HelpView = new QTextBrowser(this);
    HelpView->setObjectName(QStringLiteral("HelpView"));
    // Links to other sites open in the user's browser; links between help pages stay here.
    HelpView->setOpenExternalLinks(true);

    ui::on(this, &ui::Form::Resize, this, &HelpWindow::Form_Resize);
    ui::on(ContentsButt, &ui::Button::Click, this, &HelpWindow::ContentsButt_Click);
    ui::on(BackButt, &ui::Button::Click, this, [](HelpWindow* w) { w->HelpView->backward(); });
    ui::on(ForwardButt, &ui::Button::Click, this, [](HelpWindow* w) { w->HelpView->forward(); });
    connect(HelpView, &QTextBrowser::historyChanged, this, &HelpWindow::updateButtons);
    // Called once by hand, so that the layout and the button states are right before the first
    // resize or history signal.
    Form_Resize();
    updateButtons();
}

HelpWindow* HelpWindow::existing() { return helpInstance(); }

void HelpWindow::showRequest(const HelpRequest& request)
{
    if (!helpInstance()) {
        helpInstance() = new HelpWindow;
        // Deletes the window while QApplication is shutting down, since a widget must not outlive
        // it. If the window is already gone, deleting the null pointer does nothing.
        qAddPostRoutine([] { delete helpInstance(); });
    }
    HelpWindow* window = helpInstance();
    window->open(request);
    // The help never blocks another window. Asked from a modal dialog it belongs to that
    // dialog, which then does not block it either: both take the mouse and the keys, and the
    // dialog can be closed while its help is open.
    QWidget* modal = QApplication::activeModalWidget();
    // The help window is ruled out as its own owner; without another modal window the main window
    // is taken.
    QWidget* owner = modal && modal != window ? modal : MainForm::loaded();
    window->setWindowModality(Qt::NonModal);
    // Forces the native window to be created: before the first showing windowHandle() would still
    // be null and no transient parent could be set.
    window->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(owner && owner->window()->windowHandle() ? owner->window()->windowHandle() : nullptr);
    if (window->isVisible()) {
        window->raise();
        suSafeSetFocus(window);
        return;
    }
    window->Show(false, MainForm::loaded());
}

void HelpWindow::open(const HelpRequest& request)
{
    m_folder = request.file;
    QUrl page = topicUrl(m_folder, request.topic.isEmpty() ? helpContentsPage : request.topic);
    // toLocalFile() leaves out the anchor, so only the page's file is tested; an anchor missing
    // from the page does not lead to the contents.
    if (!QFileInfo(page.toLocalFile()).isFile())
        page = topicUrl(m_folder, helpContentsPage);
    if (!QFileInfo(page.toLocalFile()).isFile()) {
        // No help pages at all: the window says where it looked.
        HelpView->setHtml(QStringLiteral("<p>%1</p><p><code>%2</code></p>")
                              .arg(txGetText(756, 4).toHtmlEscaped(), QDir::toNativeSeparators(m_folder).toHtmlEscaped()));
        return;
    }
    HelpView->setSource(page);
}

QUrl HelpWindow::shownPage() const { return HelpView->source(); }

void HelpWindow::ContentsButt_Click() { open(HelpRequest{m_folder, QString()}); }

void HelpWindow::Form_Resize()
{
    // The browser starts below the button row with a margin above and below it: 2 * 60 + 375 = 495
    // twips.
    const int top = ui::pixelsFromTwips(2 * helpMargin + helpButtonHeight);
    // A window shorter than the button row would give a negative height, which is held at 0.
    HelpView->setGeometry(0, top, width(), std::max(0, height() - top));
}

void HelpWindow::updateButtons()
{
    BackButt->setEnabled(HelpView->isBackwardAvailable());
    ForwardButt->setEnabled(HelpView->isForwardAvailable());
}

} // namespace korva
