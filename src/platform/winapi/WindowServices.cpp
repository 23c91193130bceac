/*
 * Handles the stay-on-top hint of windows, treating a null window as not topmost, and loads window
 * icons.
 */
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

QIcon windowIconFile(const QString& iconFile)
{
    // QIcon built from an unreadable file name need not be null, hence the check first.
    if (iconFile.isEmpty() || !QImageReader(iconFile).canRead())
        return {};
    return QIcon(iconFile);
}

} // namespace korva::winapi
