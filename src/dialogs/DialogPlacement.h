// Where dialogs are centred: the main window, or the screen while it is not shown.
#pragma once

#include <QRect>

namespace korva {

// The main window's frame when it is shown, else the primary screen's free area (pixels).
QRect dialogCentringArea();

} // namespace korva
