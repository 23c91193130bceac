// What the main window's work mode keeps while a database is open.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

// Puts every value back to its state before start-up.
void resetWorkModeState();

} // namespace korva
