#include "mainwindow/UserButtonBars.h"

namespace korva {

// No bar holds buttons until the main window's bars are built.
QString ubButtonActions(int, int) { return {}; }

} // namespace korva
