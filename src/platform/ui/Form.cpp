/*
 * Runs a window from loading to unloading and turns its Qt events into signals. load() sets
 * m_loaded; unload() from code and closeEvent() from the user both ask through askUnload() and
 * clear it when nobody cancels. Activate, Deactivate and Resize are emitted only while it is set.
 * A modal Show() waits in an event loop on its own stack, which m_modalLoop points to and which
 * hiding or destroying the window ends.
 */
#include "platform/ui/Form.h"

#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowRoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStatusTipEvent>
#include <QWindow>

namespace korva::ui {

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Control(this)
    , Scaled(this)
{
}

Form::~Form()
{
    // Show() is still waiting further up the stack; it returns without touching the destroyed
    // window.
    if (m_modalLoop)
        m_modalLoop->quit();
    if (m_keyPreview)
        qApp->removeEventFilter(this);
}

void Form::load()
{
    if (m_loaded)
        return;
    // Set before the signal, so that a Load handler calling Show() does not raise Load again, and
    // one calling unload() has the last word.
    m_loaded = true;
    Q_EMIT Load();
}

void Form::Show(bool modal, QWidget* owner)
{
    load();
    if (!m_loaded)
        return; // a Load handler unloaded it again
    if (!modal) {
        if (isVisible())
            raise();
        show();
        activateWindow();
        return;
    }
    if (m_modalLoop)
        return; // already shown modally: the earlier show is still waiting
    // Qt applies a new modality only when the window is shown afresh.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    if (owner) {
        // Creates the native window; before the first show windowHandle() would be null without
        // it.
        winId();
        if (QWindow* ownerWindow = owner->window()->windowHandle())
            windowHandle()->setTransientParent(ownerWindow);
    }
    QEventLoop loop;
    m_modalLoop = &loop;
    show();
    raise(); // above every window of the program, not only its owner
    activateWindow();
    const QPointer<Form> self(this);
    // A handler run during show() may have hidden the window already. That quit came before
    // exec(), which would not see it and would wait on.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    // The window may have been deleted while the loop ran; no member may be touched then.
    if (!self)
        return;
    m_modalLoop = nullptr;
    setWindowModality(Qt::NonModal);
}

bool Form::askUnload(CloseReason reason)
{
    int16_t cancel = 0;
    Q_EMIT QueryUnload(cancel, int16_t(reason));
    if (cancel != 0)
        return false;
    // Asked only if QueryUnload left cancel at 0, and able to refuse as well. Changing the state
    // is left to the callers.
    Q_EMIT Unload(cancel);
    return cancel == 0;
}

void Form::finishUnload()
{
    // Cleared before hiding, so that losing the activation no longer raises Deactivate. The hide
    // also ends a modal show through hideEvent().
    m_loaded = false;
    hide();
}

bool Form::unload()
{
    if (!m_loaded && isHidden())
        return true;
    if (m_unloading)
        return true; // unloading already: a handler asked again
    // Reset on every return, so that a cancelled unload can be tried again.
    QScopedValueRollback guard(m_unloading, true);
    if (!askUnload(CloseReason::Code))
        return false;
    finishUnload();
    return true;
}

void Form::closeEvent(QCloseEvent* event)
{
    // An unload is under way and its handlers have been asked or are being asked; a close from
    // within them must not ask again.
    if (m_unloading) {
        event->accept();
        return;
    }
    QScopedValueRollback guard(m_unloading, true);
    if (!askUnload(CloseReason::ControlMenu)) {
        event->ignore();
        return;
    }
    // No hide() is needed: Qt hides the window once the event is accepted.
    m_loaded = false;
    event->accept();
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_modalLoop)
        m_modalLoop->quit();
}

int16_t Form::WindowState() const
{
    // Tested first because Qt can hold both states: a maximised window that was then minimised
    // reports 1.
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

void Form::setWindowState(int16_t state)
{
    switch (state) {
    case 1: QWidget::setWindowState(Qt::WindowMinimized); break;
    case 2: QWidget::setWindowState(Qt::WindowMaximized); break;
    default: QWidget::setWindowState(Qt::WindowNoState); break;
    }
}

void Form::setKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    // Installed on the application, since keys go straight to the focused child and reach the
    // window only if ignored.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the window's key events run first for keys meant for any of its controls.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched != this
        && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        // Only direct children are searched, so that the relay found is the window's own and not
        // one sitting on a control inside it. Without a relay there is no preview.
        if (auto* relay = findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly))
            return relay->previewKey(static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

QList<Control*> Form::Controls() const
{
    QList<Control*> controls;
    // The search also finds plain inner widgets and those of child windows; both are left out.
    for (QWidget* child : findChildren<QWidget*>())
        if (Control* control = controlOf(child); control && child->window() == this)
            controls.append(control);
    return controls;
}

QMenuBar* Form::MenuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setObjectName(QStringLiteral("MenuBar"));
        layoutMenuBar();
        // A child created after its parent was shown stays hidden until shown itself.
        m_menuBar->show();
    }
    return m_menuBar;
}

void Form::layoutMenuBar()
{
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
}

QPoint Form::clientOrigin() const
{
    // isHidden() rather than isVisible(), which is false for every child until the window is
    // shown; the client area must count the bar before that too.
    if (m_menuBar && !m_menuBar->isHidden())
        return { 0, m_menuBar->sizeHint().height() };
    return {};
}

QSize Form::clientSize() const
{
    // A window of 400 by 300 with a bar 22 high has a client area of 400 by 278.
    return size() - QSize(0, clientOrigin().y());
}

void Form::PopupMenu(Menu* menu, std::optional<double> x, std::optional<double> y)
{
    QPoint at = QCursor::pos();
    // Both coordinates are needed; with only one the menu opens at the pointer.
    if (x && y) {
        const QPoint local = scale().toPixel(*x, *y, clientSize()) + clientOrigin();
        at = mapToGlobal(local);
    }
    menu->popup(at);
}

void Form::setDefaultButton(Button* button) { m_defaultButton = button; }
void Form::setCancelButton(Button* button) { m_cancelButton = button; }
Button* Form::DefaultButton() const { return m_defaultButton; }
Button* Form::CancelButton() const { return m_cancelButton; }

bool Form::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (m_loaded)
            Q_EMIT Activate();
        break;
    case QEvent::WindowDeactivate:
        if (m_loaded)
            Q_EMIT Deactivate();
        break;
    case QEvent::StatusTip:
        Q_EMIT StatusTip(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    case QEvent::WindowTitleChange:
        widenForTitle(*this);
        break;
    case QEvent::Show:
        // A width set after the caption may be too narrow for it again; a window larger than
        // the free area of its screen, or placed beyond it, would run past its edges.
        widenForTitle(*this);
        keepOnScreen(*this);
        // Emits once the Resize that resizeEvent() held back.
        if (m_resizeWhenShown) {
            m_resizeWhenShown = false;
            if (m_loaded)
                Q_EMIT Resize();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bar belongs to no layout, so its width has to follow the window by hand.
    layoutMenuBar();
    // Showing a window brings its size before the window counts as visible: Resize waits for
    // the show, so that its handlers find the window and its controls visible.
    if (isWindow() && !isHidden() && !isVisible()) {
        m_resizeWhenShown = true;
        return;
    }
    if (m_loaded)
        Q_EMIT Resize();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Keys no control took: Enter clicks the default button, Escape the cancel button.
    Button* target = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        target = m_defaultButton;
    else if (event->key() == Qt::Key_Escape)
        target = m_cancelButton;
    // The pointer is null once the button is deleted. With no usable button the key gets Qt's
    // normal handling.
    if (target && target->isVisible() && target->isEnabled()) {
        target->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    event->accept();
}

void Form::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Any mouse button counts, but a release outside the window cancels the click.
    if (m_pressed && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
    m_pressed = false;
}

void Form::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    Q_EMIT Paint();
}

} // namespace korva::ui
