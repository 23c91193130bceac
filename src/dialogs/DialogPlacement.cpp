/*
 * Answers the rectangle dialogs are centred in: a visible main window's frame, else the primary
 * screen's free area, else a null QRect.
 */
#include "dialogs/DialogPlacement.h"

#include "base/MainWindowLink.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace korva {

QRect dialogCentringArea()
{
    if (const QWidget* main = mainWindowLink().window(); main && main->isVisible())
        return main->frameGeometry();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return {};
}

} // namespace korva
