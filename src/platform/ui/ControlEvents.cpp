/*
 * Turns the Qt events of a control into signals that its handlers can answer. A filter sits on the
 * widget that receives the keys, on the one that receives the mouse and on the control itself;
 * eventFilter() picks out the input and passes it to relayMouse() or relayKey(). Mouse and focus
 * events are only reported and still reach the widget, while a key can be swallowed or replaced
 * through the handler's reference argument.
 */
#include "platform/ui/ControlEvents.h"

#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace korva::ui {

ControlEvents::ControlEvents(QWidget* control)
    : QObject(control)
    , m_control(control)
{
    attach();
}

void ControlEvents::attach()
{
    m_keyTarget = m_control->focusProxy() ? m_control->focusProxy() : m_control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_keyTarget.data()))
        m_mouseTarget = area->viewport();
    else
        m_mouseTarget = m_keyTarget;
    // Often the key target is the control itself, which then gets the filter twice. Qt keeps a
    // filter once per object, so each event still arrives here once.
    m_keyTarget->installEventFilter(this);
    if (m_mouseTarget != m_keyTarget)
        m_mouseTarget->installEventFilter(this);
    // The control itself is watched too: after its inner widget was swapped, its next event (a
    // show, a move) moves the watch to the new one, even when the old one is gone.
    m_control->installEventFilter(this);
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    // A compound control may swap its inner widget (a text box turning multi-line): follow it.
    const QWidget* keyTarget = m_control->focusProxy() ? m_control->focusProxy() : m_control;
    if (keyTarget != m_keyTarget) {
        // Both pointers turn null when the old inner widget was deleted. If the old key target was
        // the control itself, its filter is dropped here and attach() puts it back.
        if (m_keyTarget)
            m_keyTarget->removeEventFilter(this);
        if (m_mouseTarget)
            m_mouseTarget->removeEventFilter(this);
        attach();
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        // An ignored mouse event travels on to the parents, where the filter on the control would
        // report it again.
        if (watched == m_mouseTarget)
            return relayMouse(m_mouseTarget, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key that a child with the focus ignored travels on to its parents: it is not theirs.
        if (watched == m_keyTarget && !m_resending
            && (!QApplication::focusWidget() || QApplication::focusWidget() == m_keyTarget))
            return relayKey(m_keyTarget, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusIn:
        if (watched == m_keyTarget)
            Q_EMIT GotFocus();
        break;
    case QEvent::FocusOut:
        if (watched == m_keyTarget)
            Q_EMIT LostFocus();
        break;
    default:
        break;
    }
    return false;
}

bool ControlEvents::relayMouse(QWidget* source, QMouseEvent* event)
{
    // The source must be the control or lie inside it for mapTo(). Subtracting the client origin
    // makes (0, 0) the client's corner: y 30 with the origin at 20 gives 10.
    const QPoint pixel = source->mapTo(m_control, event->position().toPoint()) - clientOriginOf(m_control);
    const Scale& scale = scaleOf(m_control);
    const QSize client = clientSizeOf(m_control);
    const double x = scale.fromPixelX(pixel.x(), client);
    const double y = scale.fromPixelY(pixel.y(), client);
    const int16_t shift = shiftFromModifiers(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Q_EMIT MouseDown(buttonsFromQt(event->button()), shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        Q_EMIT MouseUp(buttonsFromQt(event->button()), shift, x, y);
        break;
    case QEvent::MouseMove:
        // A move has no button of its own, so the buttons held down are reported.
        Q_EMIT MouseMove(buttonsFromQt(event->buttons()), shift, x, y);
        break;
    case QEvent::MouseButtonDblClick:
        // Qt sends this in place of the second press, so a double click gives MouseDown, MouseUp,
        // DblClick, MouseUp.
        Q_EMIT DblClick();
        break;
    default:
        break;
    }
    return false;
}

bool ControlEvents::previewKey(QKeyEvent* event) { return !m_resending && relayKey(m_keyTarget, event); }

bool ControlEvents::relayKey(QWidget* source, QKeyEvent* event)
{
    const int16_t shift = shiftFromModifiers(event->modifiers());
    int16_t keyCode = vkFromQtKey(event->key(), event->modifiers());
    // Kept to tell a key that a handler set to 0 from one that had no code to begin with; the
    // latter does not count as swallowed.
    const int16_t original = keyCode;
    if (event->type() == QEvent::KeyRelease) {
        Q_EMIT KeyUp(keyCode, shift);
        return original != 0 && keyCode == 0;
    }
    Q_EMIT KeyDown(keyCode, shift);
    if (original != 0 && keyCode == 0)
        return true;
    const QString text = event->text();
    // Keys without text, such as the arrows, raise no KeyPress.
    if (text.isEmpty())
        return false;
    int keyAscii = text.at(0).unicode();
    const int typed = keyAscii;
    Q_EMIT KeyPress(keyAscii);
    if (keyAscii == typed)
        return false;
    if (keyAscii != 0) {
        // The handler typed another character: deliver that one in place of the original.
        const QString replaced { QChar(char16_t(keyAscii)) };
        // Qt's key codes for letters are those of the capitals: 'a' (97) is sent as key 65 with
        // the text "a".
        QKeyEvent substitute(QEvent::KeyPress, keyAscii >= 'a' && keyAscii <= 'z' ? keyAscii - 32 : keyAscii,
            event->modifiers(), replaced, event->isAutoRepeat());
        // sendEvent() runs this filter again before it returns; without the flag the substitute
        // would raise KeyDown and KeyPress once more.
        QScopedValueRollback guard(m_resending, true);
        QApplication::sendEvent(source, &substitute);
    }
    return true;
}

} // namespace korva::ui
