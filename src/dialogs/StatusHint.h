// Drawing the idle hint on the main window's status bar.
#pragma once

#include <QString>

namespace korva {

// Draws the hint text on the status bar of the loaded main window (nothing without one).
void showStatusHint(const QString& text);

} // namespace korva
