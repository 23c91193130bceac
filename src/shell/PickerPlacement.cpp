#include "shell/PickerPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace korva {

void suPlacePickerWindow(QWidget* window)
{
    // Stand-in: the formula editor window is not built yet, so it is never on screen and the
    // picker always opens in the middle of the screen.
    if (!window)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.left() + (area.width() - window->frameGeometry().width()) / 2,
        area.top() + (area.height() - window->frameGeometry().height()) / 2);
}

} // namespace korva
