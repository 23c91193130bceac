#include "platform/winapi/WinApi.h"

#include <QIcon>
#include <QImageReader>
#include <QWindow>

namespace korva::winapi {

void setWindowTopmost(QWindow* window, bool on)
{
    if (window)
        window->setFlag(Qt::WindowStaysOnTopHint, on);
}

bool isWindowTopmost(const QWindow* window)
{
    return window && window->flags().testFlag(Qt::WindowStaysOnTopHint);
}

bool setWindowIconFile(QWindow* window, const QString& iconFile)
{
    if (!window)
        return false;
    const QIcon icon(iconFile);
    if (!QImageReader(iconFile).canRead()) {
        window->setIcon(QIcon());
        return false;
    }
    window->setIcon(icon);
    return true;
}

} // namespace korva::winapi
