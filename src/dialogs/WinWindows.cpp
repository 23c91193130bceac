#include "dialogs/WinWindows.h"

#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/SafeVal.h"
#include "common/WinServices.h"
#include "platform/ui/Scale.h"
#include "platform/winapi/WinApi.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include <cerrno>

namespace korva {

namespace {

bool& topmostState()
{
    static bool on = false;
    return on;
}

// The program's icons are files in its "icons" folder, named after the icon.
QString iconFile(const QString& iconName)
{
    for (const char* extension : {".svg", ".png", ".ico"}) {
        const QString path
            = gProgram.appPath + QStringLiteral("icons/") + iconName + QLatin1String(extension);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// The window's owner: the window it was opened over (a parent window, or the window a modal
// form was shown for).
QWidget* ownerOf(QWidget* window)
{
    if (QWidget* parent = window->parentWidget())
        return parent->window();
    const QWindow* handle = window->windowHandle();
    const QWindow* ownerHandle = handle ? handle->transientParent() : nullptr;
    if (!ownerHandle)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == ownerHandle)
            return top;
    }
    return nullptr;
}

} // namespace

bool winSetTopmost(QWidget* window, bool forceOff, bool forceOn)
{
    bool& on = topmostState();
    on = !on;
    if (forceOff)
        on = false;
    if (forceOn)
        on = true;
    if (!window)
        return false;
    QWidget* top = window->window();
    // The widget keeps its own record of the flag; the window system is told directly, so the
    // window does not have to be hidden and shown again.
    top->overrideWindowFlags(on ? top->windowFlags() | Qt::WindowStaysOnTopHint
                                : top->windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (QWindow* handle = top->windowHandle())
        winapi::setWindowTopmost(handle, on);
    return true;
}

void winPopupAtControl(QWidget*, QMenu* menu, QWidget* control)
{
    if (!menu || !control)
        return;
    menu->exec(control->mapToGlobal(QPoint(5, 5)));
}

void winPopupAt(QWidget* window, QMenu* menu, const QString& position)
{
    if (!menu || !window)
        return;
    if (!position.contains(QLatin1Char(' ')) || position.startsWith(QLatin1Char(' '))) {
        menu->exec(QCursor::pos());
        return;
    }
    const QStringList pieces = position.split(QLatin1Char(' '));
    const double x = mathSafeVal(pieces.value(0), false);
    const double y = mathSafeVal(pieces.value(1), false);
    const QPoint pixel = ui::scaleOf(window).toPixel(x, y, ui::clientSizeOf(window)) + ui::clientOriginOf(window);
    menu->exec(window->mapToGlobal(pixel));
}

void SetIcon(QWidget* window, const QString& iconName, bool alsoOwner)
{
    if (!window)
        return;
    window = window->window();
    QWidget* owner = window;
    for (int step = 0; step < 40; ++step) {
        QWidget* next = ownerOf(owner);
        if (!next)
            break;
        owner = next;
    }
    const QString file = iconFile(iconName);
    if (file.isEmpty())
        errno = ENOENT;
    // One scalable icon serves the large and the small size; a failed load still clears the
    // window's icon.
    const QIcon icon = winapi::windowIconFile(file);
    window->setWindowIcon(icon);
    if (alsoOwner && owner != window)
        owner->setWindowIcon(icon);
    if (icon.isNull()) {
        const QString reason = winLastErrorText();
        for (const char* size : {"large", "small"})
            suMsgBox(QStringLiteral("Error in SetIcon calling LoadImage for %1 icon, ").arg(QLatin1String(size)) + reason);
    }
}

void resetTopmost() { topmostState() = false; }

} // namespace korva
