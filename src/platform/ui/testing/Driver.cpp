/*
 * Plays a user against live widgets by sending them Qt events, and answers the windows this brings
 * up. Input functions run pending events, check that the widget can be used, pick the widget that
 * really receives mouse or keys, and run events again after sending. A modal window or menu holds
 * its caller in a nested event loop, so its answer must be queued before the action that opens it;
 * the Watcher, an application-wide event filter, starts that answer when the window shows.
 * Failures met there are collected for takeProblems, whereas checks in direct calls throw
 * DriverError.
 */
#include "platform/ui/testing/Driver.h"

#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Mnemonics.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>

namespace korva::ui::testing {

namespace {

// Watches windows showing and gives modal ones and pop-up menus their queued answers.
class Watcher final : public QObject {
public:
    std::deque<std::function<void(QWidget*)>> modalAnswers;
    std::deque<QString> popupAnswers;
    QStringList problems;

    // Installs the filter on first use and keeps it for the life of the process. qApp must exist
    // by then.
    static Watcher& instance()
    {
        static Watcher* watcher = [] {
            auto* w = new Watcher;
            qApp->installEventFilter(w);
            return w;
        }();
        return *watcher;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application sees the events of its widgets, children included, so all
        // but the showing of a top-level one is passed over. Returning false lets the event go on
        // to its receiver.
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow())
            return false;
        if (auto* menu = qobject_cast<QMenu*>(widget))
            answerPopup(menu);
        else if (widget->windowModality() != Qt::NonModal || widget->isModal())
            answerModal(widget);
        return false;
    }

private:
    static QString describe(QWidget* w)
    {
        return w->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(w->windowTitle()) : w->objectName();
    }

    // reject ends a dialog's exec with a rejected result; a window of another kind can only be
    // hidden.
    static void dismiss(QWidget* w)
    {
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->hide();
    }

    void answerModal(QWidget* window)
    {
        // The window may be destroyed before the timer fires, or by the answer itself; the guarded
        // pointer is then null.
        const QPointer<QWidget> target(window);
        if (modalAnswers.empty()) {
            problems << QStringLiteral("modal window %1 showed with no answer queued").arg(describe(window));
            // Show arrives before the window's own event loop runs, so the closing is put off with
            // a zero timer, which fires inside that loop.
            QTimer::singleShot(0, window, [target] {
                if (target)
                    dismiss(target);
            });
            return;
        }
        auto answer = std::move(modalAnswers.front());
        // Taken off before it runs, so that a second modal window opened by this answer gets the
        // next one in the queue.
        modalAnswers.pop_front();
        QTimer::singleShot(0, window, [this, target, answer = std::move(answer)] {
            if (!target)
                return;
            // An exception must not travel through Qt's event loop, so it becomes a noted problem
            // and the check below still runs.
            try {
                answer(target);
            } catch (const std::exception& e) {
                problems << QStringLiteral("answer to %1 failed: %2").arg(describe(target), QString::fromUtf8(e.what()));
            }
            // An answer that left the window open would hang the test: close it.
            if (target && target->isVisible() && (target->windowModality() != Qt::NonModal || target->isModal())) {
                problems << QStringLiteral("answer left %1 open").arg(describe(target));
                dismiss(target);
            }
        });
    }

    void answerPopup(QMenu* menu)
    {
        // Submenus opened by an answer are handled by that answer.
        if (menu->property("korvaDriverOpening").toBool())
            return;
        const QPointer<QMenu> target(menu);
        if (popupAnswers.empty()) {
            problems << QStringLiteral("pop-up menu %1 showed with no choice queued").arg(describe(menu));
            QTimer::singleShot(0, menu, [target] {
                if (target)
                    target->close();
            });
            return;
        }
        const QString caption = popupAnswers.front();
        popupAnswers.pop_front();
        QTimer::singleShot(0, menu, [this, target, caption] {
            if (target)
                choosePopupItem(target, caption);
        });
    }

    // Walks a path such as "File>Recent" one menu at a time: the first step opens the submenu of
    // File, the last makes Recent the active item and leaves the loop for the Return key below. A
    // step that fails closes the outermost menu and notes a problem.
    void choosePopupItem(QMenu* menu, const QString& path)
    {
        if (path.isEmpty()) {
            menu->close();
            return;
        }
        const QStringList steps = path.split(QLatin1Char('>'));
        QMenu* current = menu;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            QAction* found = nullptr;
            for (QAction* action : current->actions())
                if (action->isVisible() && withoutMnemonics(action->text()) == withoutMnemonics(steps.at(i)))
                    found = action;
            if (!found || !found->isEnabled()) {
                problems << QStringLiteral("pop-up menu has no enabled item \"%1\"").arg(steps.at(i));
                menu->close();
                return;
            }
            if (i + 1 == steps.size()) {
                current->setActiveAction(found);
                break;
            }
            QMenu* sub = found->menu();
            if (!sub) {
                problems << QStringLiteral("pop-up item \"%1\" has no submenu").arg(steps.at(i));
                menu->close();
                return;
            }
            // Making an item with a submenu the active one already opens the submenu.
            sub->setProperty("korvaDriverOpening", true);
            current->setActiveAction(found);
            // actionGeometry is relative to the menu; adding the menu's position gives the screen
            // point popup expects.
            if (!sub->isVisible())
                sub->popup(current->actionGeometry(found).topRight() + current->pos());
            // The mark is needed only while the submenu opens; left on, it would make answerPopup
            // ignore later showings.
            sub->setProperty("korvaDriverOpening", false);
            current = sub;
            current->setActiveAction(nullptr);
        }
        // Enter on the active item chooses it the way a user does: the item's handler runs, then exec returns it.
        QTest::keyClick(current, Qt::Key_Return);
    }
};

// Mouse events go to the focus proxy if there is one, and in a scroll area to its viewport, the
// child that handles them. Callers give points in the outer widget's pixels, so these must be
// mapped to the target.
QWidget* inputTarget(QWidget* widget)
{
    QWidget* target = widget->focusProxy() ? widget->focusProxy() : widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        return area->viewport();
    return target;
}

// Unlike the mouse, keys go to a scroll area itself, not to its viewport.
QWidget* keyTarget(QWidget* widget) { return widget->focusProxy() ? widget->focusProxy() : widget; }

// Events sent directly would reach a hidden widget too, so what a user could not do has to be
// refused here. `what` names the action in the message.
void requireUsable(QWidget* widget, const char* what)
{
    // Pending layouts and shows first: the user sees the window as it is once events have run.
    runEvents();
    if (!widget)
        throw DriverError(QStringLiteral("%1: no widget").arg(QLatin1String(what)));
    if (!widget->isVisible())
        throw DriverError(QStringLiteral("%1: %2 is not visible").arg(QLatin1String(what), widget->objectName()));
    if (!widget->isEnabled())
        throw DriverError(QStringLiteral("%1: %2 is disabled").arg(QLatin1String(what), widget->objectName()));
}

void focus(QWidget* widget)
{
    QWidget* window = widget->window();
    if (!window->isActiveWindow()) {
        // activateWindow only asks the window system, which may act later or not at all;
        // setActiveWindow makes Qt treat the window as active at once, so that the focus set below
        // takes effect.
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    keyTarget(widget)->setFocus(Qt::OtherFocusReason);
}

// Watching starts with the application: a modal window that shows before a test has called
// the driver is closed and noted too, rather than hanging the test.
void startWatching() { Watcher::instance(); }
// Qt calls the function while the application object is being constructed, once qApp is set.
Q_COREAPP_STARTUP_FUNCTION(startWatching)

} // namespace

DriverError::DriverError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

// Splits at the first dot only: "Main.Name" gives window Main and child Name, "Main" alone the
// window. findChild searches all levels below the window.
QObject* findObject(const QString& path)
{
    Watcher::instance();
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    const QString windowName = dot < 0 ? path : path.left(dot);
    const QString childName = dot < 0 ? QString() : path.mid(dot + 1);
    QWidget* window = nullptr;
    // A visible window replaces an earlier match, a hidden one does not, so a hidden and a visible
    // window of one name give the visible one in either order.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == windowName) {
            // Prefer a loaded, visible window when several carry the name.
            if (!window || w->isVisible())
                window = w;
        }
    }
    if (!window)
        throw DriverError(QStringLiteral("no window %1").arg(windowName));
    if (childName.isEmpty())
        return window;
    if (QObject* child = window->findChild<QObject*>(childName))
        return child;
    throw DriverError(QStringLiteral("no %1 in %2").arg(childName, windowName));
}

QWidget* findWidget(const QString& path)
{
    auto* widget = qobject_cast<QWidget*>(findObject(path));
    if (!widget)
        throw DriverError(QStringLiteral("%1 is not a widget").arg(path));
    return widget;
}

void click(QWidget* widget)
{
    requireUsable(widget, "click");
    QWidget* target = inputTarget(widget);
    // The centre is the target's, for instance that of a viewport without its scroll bars, given
    // in the widget's pixels because the other overload maps it back.
    click(widget, target->mapTo(widget, target->rect().center()));
}

void click(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    requireUsable(widget, "click");
    QWidget* target = inputTarget(widget);
    const QPoint local = target->mapFrom(widget, at);
    QTest::mouseClick(target, button, modifiers, local);
    runEvents();
}

void drag(QWidget* widget, QPoint from, QPoint to, Qt::MouseButton button)
{
    requireUsable(widget, "drag");
    QWidget* target = inputTarget(widget);
    // By Qt's convention `changed` is the button that caused the event, none for a move, and
    // `held` the buttons down after it, so none for the release.
    const auto send = [target](QEvent::Type type, QPoint at, Qt::MouseButton changed, Qt::MouseButtons held) {
        const QPointF local(at);
        QMouseEvent event(type, local, target->mapToGlobal(local), changed, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    const QPoint start = target->mapFrom(widget, from);
    const QPoint end = target->mapFrom(widget, to);
    send(QEvent::MouseButtonPress, start, button, button);
    // Multiplying before dividing makes the last move land exactly on the end: a 10-pixel drag
    // moves to 3, 5, 8 and 10, while a step rounded first to 3 would end at 12.
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, start + (end - start) * i / steps, Qt::NoButton, button);
    send(QEvent::MouseButtonRelease, end, button, Qt::NoButton);
    runEvents();
}

namespace {

enum class MouseStep { Press, Move, Release };

// Shared body of the three parts of a click. Events run after each part, so a test can look at the
// state in between; drag runs them only after the release.
void mouseStep(QWidget* widget, QPoint at, Qt::MouseButton button, MouseStep step)
{
    requireUsable(widget, step == MouseStep::Press ? "press" : step == MouseStep::Move ? "move" : "release");
    QWidget* target = inputTarget(widget);
    const QPoint local = target->mapFrom(widget, at);
    switch (step) {
    case MouseStep::Press: QTest::mousePress(target, button, Qt::NoModifier, local); break;
    case MouseStep::Move: QTest::mouseMove(target, local); break;
    case MouseStep::Release: QTest::mouseRelease(target, button, Qt::NoModifier, local); break;
    }
    runEvents();
}

} // namespace

void mouseDown(QWidget* widget, QPoint at, Qt::MouseButton button) { mouseStep(widget, at, button, MouseStep::Press); }

void mouseMoveTo(QWidget* widget, QPoint at) { mouseStep(widget, at, Qt::NoButton, MouseStep::Move); }

void mouseUp(QWidget* widget, QPoint at, Qt::MouseButton button) { mouseStep(widget, at, button, MouseStep::Release); }

namespace {

// Drag events go where the mouse's would: the viewport of a scroll area.
void sendDragEvents(QWidget* widget, QPoint at, const QMimeData& data, bool dropIt)
{
    requireUsable(widget, dropIt ? "drop" : "drag over");
    QWidget* target = inputTarget(widget);
    const QPoint local = target->mapFrom(widget, at);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Qt begins a drag over a widget with an enter event and follows it with moves, so handlers
    // see both before a drop. The events only point at the data, which stays the caller's. Without
    // a drop, no leave event is sent.
    QDragEnterEvent enter(local, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(local, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    if (dropIt) {
        QDropEvent dropped(QPointF(local), actions, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    }
    runEvents();
}

} // namespace

void dragOver(QWidget* widget, QPoint at, const QMimeData& data) { sendDragEvents(widget, at, data, false); }

void drop(QWidget* widget, QPoint at, const QMimeData& data) { sendDragEvents(widget, at, data, true); }

void doubleClick(QWidget* widget, QPoint at)
{
    requireUsable(widget, "double click");
    QWidget* target = inputTarget(widget);
    // A negative x, as in the default point, means the centre of the target.
    const QPoint local = at.x() < 0 ? target->rect().center() : target->mapFrom(widget, at);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
    runEvents();
}

void type(QWidget* widget, const QString& text)
{
    requireUsable(widget, "type");
    focus(widget);
    QTest::keyClicks(keyTarget(widget), text);
    runEvents();
}

void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    requireUsable(widget, "press");
    focus(widget);
    QTest::keyClick(keyTarget(widget), key, modifiers);
    runEvents();
}

void pressVk(QWidget* widget, int16_t vk, int16_t shift)
{
    const Qt::Key key = qtKeyFromVk(vk);
    if (key == Qt::Key_unknown)
        throw DriverError(QStringLiteral("no key for virtual-key code %1").arg(vk));
    Qt::KeyboardModifiers modifiers = modifiersFromShift(shift);
    // The modifier tells a key of the numeric keypad from the one with the same character in the
    // main block.
    if (vk >= vk::Numpad0 && vk <= vk::Divide)
        modifiers |= Qt::KeypadModifier;
    press(widget, key, modifiers);
}

void choose(QWidget* comboOrList, const QString& itemText)
{
    if (auto* combo = qobject_cast<QComboBox*>(comboOrList)) {
        // MatchFixedString alone ignores case, hence the second flag.
        const int index = combo->findText(itemText, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index < 0)
            throw DriverError(QStringLiteral("%1 has no item \"%2\"").arg(combo->objectName(), itemText));
        choose(combo, index);
        return;
    }
    if (auto* list = qobject_cast<QListWidget*>(comboOrList)) {
        const auto items = list->findItems(itemText, Qt::MatchExactly);
        if (items.isEmpty())
            throw DriverError(QStringLiteral("%1 has no item \"%2\"").arg(list->objectName(), itemText));
        choose(list, list->row(items.first()));
        return;
    }
    throw DriverError(QStringLiteral("%1 is neither a combo box nor a list box").arg(comboOrList->objectName()));
}

void choose(QWidget* comboOrList, int index)
{
    requireUsable(comboOrList, "choose");
    if (auto* combo = qobject_cast<QComboBox*>(comboOrList)) {
        if (index < 0 || index >= combo->count())
            throw DriverError(QStringLiteral("%1 has no item %2").arg(combo->objectName()).arg(index));
        focus(combo);
        // What the drop-down list does when the user picks an item.
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit these two signals, which Qt keeps for a user's choice, so
        // they are sent by hand. They fire even when the item was already current.
        Q_EMIT combo->activated(index);
        Q_EMIT combo->textActivated(combo->itemText(index));
        runEvents();
        return;
    }
    if (auto* list = qobject_cast<QListWidget*>(comboOrList)) {
        if (index < 0 || index >= list->count())
            throw DriverError(QStringLiteral("%1 has no item %2").arg(list->objectName()).arg(index));
        // An item scrolled out of sight has a rectangle outside the viewport, where a click would
        // miss it.
        list->scrollToItem(list->item(index));
        const QRect rect = list->visualItemRect(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        runEvents();
        return;
    }
    throw DriverError(QStringLiteral("%1 is neither a combo box nor a list box").arg(comboOrList->objectName()));
}

void answerNextModal(std::function<void(QWidget*)> answer)
{
    Watcher::instance().modalAnswers.push_back(std::move(answer));
}

void answerNextPopup(const QString& caption) { Watcher::instance().popupAnswers.push_back(caption); }

// Takes the first visible match at any depth below the dialog. Hidden buttons are passed over
// because click would throw on them instead of looking further.
void clickButton(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (withoutMnemonics(button->text()) == withoutMnemonics(text) && button->isVisible()) {
            click(button);
            return;
        }
    }
    throw DriverError(QStringLiteral("%1 has no button \"%2\"").arg(dialog->objectName(), text));
}

QStringList takeProblems()
{
    QStringList problems;
    problems.swap(Watcher::instance().problems);
    return problems;
}

void dropAnswers()
{
    // Problems already noted stay until takeProblems reads them.
    Watcher::instance().modalAnswers.clear();
    Watcher::instance().popupAnswers.clear();
}

void runEvents()
{
    Watcher::instance();
    // processEvents alone does not carry out a deleteLater made at the same loop level, so these
    // deletions are sent explicitly; otherwise closed windows could still be found by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    Watcher::instance();
    // Events run between the tests of the condition, so timers and queued answers go on working
    // during the wait.
    return QTest::qWaitFor(condition, timeoutMs);
}

QImage grab(QWidget* widget)
{
    runEvents();
    return widget->grab().toImage();
}

QColor pixel(QWidget* widget, int x, int y)
{
    const QImage image = grab(widget);
    if (!image.valid(x, y))
        throw DriverError(QStringLiteral("pixel (%1, %2) is outside %3").arg(x).arg(y).arg(widget->objectName()));
    return image.pixelColor(x, y);
}

QString screenshot(QWidget* widget, const QString& path)
{
    // save does not create folders. If the folder cannot be made, save fails as well, and the
    // error is raised there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!grab(widget).save(path, "PNG"))
        throw DriverError(QStringLiteral("cannot write %1").arg(path));
    return path;
}

} // namespace korva::ui::testing
