// Re-arranging the panes of the main window after a change of what it shows.
#pragma once

#include <cstdint>

namespace korva {

// Lays out the panes again unless skip is -1. The main window's panes keep the places their
// owners give them until the window's layout is built, so there is nothing to re-place yet.
void frRearrangeMainWindow(int16_t skip);

} // namespace korva
