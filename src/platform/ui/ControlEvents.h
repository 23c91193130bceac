// Mouse, key and focus events of a control, in the control's scale and with virtual-key codes.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <cstdint>

class QWidget;
class QKeyEvent;
class QMouseEvent;

namespace korva::ui {

// Sits on a control (its parent) and relays the control's input events as signals. KeyCode and
// KeyAscii may be changed by the handler: a KeyAscii of 0 swallows the key, another value types that
// character instead; a KeyCode of 0 in KeyDown swallows the key.
class ControlEvents final : public QObject {
    Q_OBJECT
public:
    explicit ControlEvents(QWidget* control);

    // Relays a key meant for one of the control's children first (a window's key preview).
    // Returns true when a handler swallowed it.
    bool previewKey(QKeyEvent* event);

Q_SIGNALS:
    void MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void DblClick();
    void KeyDown(int16_t& KeyCode, int16_t Shift);
    void KeyUp(int16_t& KeyCode, int16_t Shift);
    // KeyAscii holds the typed character's UTF-16 code unit.
    void KeyPress(int& KeyAscii);
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    bool relayMouse(QWidget* source, QMouseEvent* event);
    bool relayKey(QWidget* source, QKeyEvent* event);

    QWidget* m_control;
    // Mouse events arrive at the viewport of a scroll area, keys at the focus proxy of a compound control.
    QPointer<QWidget> m_mouseTarget;
    QPointer<QWidget> m_keyTarget;
    bool m_resending = false;
};

} // namespace korva::ui
