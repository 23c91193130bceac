// The test driver: finds windows and controls by "FormName.ControlName", plays the user (clicks,
// typing, keys, choosing items), answers modal windows and pop-up menus, reads pixels and saves
// screenshots. Failures throw DriverError.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QMimeData;
class QWidget;

namespace korva::ui::testing {

class DriverError : public std::runtime_error {
public:
    explicit DriverError(const QString& message);
};

// "FormName" finds a window, "FormName.ControlName" a control, timer or menu inside it (by objectName;
// array members are "Name(index)"). Throws when there is none.
QObject* findObject(const QString& path);
QWidget* findWidget(const QString& path);

template <class T>
T* find(const QString& path)
{
    T* object = dynamic_cast<T*>(findObject(path));
    if (!object)
        throw DriverError(QStringLiteral("%1 is not of the kind asked for").arg(path));
    return object;
}

// Mouse: clicks at the centre, or at a point in pixels of the widget. The widget must be visible and
// enabled, as for a user.
void click(QWidget* widget);
void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));
// Presses the button at `from`, moves the mouse with the button held to `to` in a few steps and
// releases it there.
void drag(QWidget* widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton);
inline void click(const QString& path) { click(findWidget(path)); }
// The parts of a click, for drags: a press, moves with the pressed buttons held, a release.
void mouseDown(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void mouseMoveTo(QWidget* widget, QPoint at);
void mouseUp(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);

// Drag and drop: the data is dragged over the point of the widget (in its pixels), or dropped
// there, as a drag from this program or another would be.
void dragOver(QWidget* widget, QPoint at, const QMimeData& data);
void drop(QWidget* widget, QPoint at, const QMimeData& data);

// Keyboard: focuses the widget (its editor for compound controls) and types or presses keys.
void type(QWidget* widget, const QString& text);
void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A key by virtual-key code and shift mask.
void pressVk(QWidget* widget, int16_t vk, int16_t shift = 0);
inline void type(const QString& path, const QString& text) { type(findWidget(path), text); }

// Chooses an item of a combo box or list box as a user would: by its text or by its index.
void choose(QWidget* comboOrList, const QString& itemText);
void choose(QWidget* comboOrList, int index);

// Queues an answer for the next modal window (a modal form, a dialog, a message box): it runs once
// the window shows, inside its modal loop, and should close it. A modal window that shows with no
// answer queued is closed and noted, so a test never hangs.
void answerNextModal(std::function<void(QWidget*)> answer);
// Queues a choice for the next pop-up menu: the item with that caption ("&" ignored; "Sub>Item" goes
// into a submenu) is chosen as by the user. An empty caption dismisses the menu.
void answerNextPopup(const QString& caption);
// Clicks the button of a dialog or message box whose text (without "&") is `text`.
void clickButton(QWidget* dialog, const QString& text);
// Modal windows and pop-ups that showed with no answer queued, and answers that failed; cleared by reading.
QStringList takeProblems();
// Forgets the modal and pop-up answers queued and not used, so that none answers a later test's window.
void dropAnswers();

// Runs pending events; waits, running events, until the condition holds (false on timeout).
// The default limit is generous: the wait ends when the condition holds, and a heavily loaded
// machine may need many times longer than an idle one.
void runEvents();
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 180000);

// What the widget shows, and one pixel of it (in the widget's pixels).
QImage grab(QWidget* widget);
QColor pixel(QWidget* widget, int x, int y);
// Saves a PNG of the widget (a whole window with its controls); creates the folder. Returns the path.
QString screenshot(QWidget* widget, const QString& path);

} // namespace korva::ui::testing
