// The sizes the user gives the main window's panes with the split bars, as asked for and as the
// last layout could give them (twips).
#pragma once

#include <cstdint>

namespace korva {

// gFolderPaneWidth (the folder column) and gFormAreaHeight (the lower part of a list-over-form
// layout) live in the database head; gFormAreaWidth (the right-hand part of a side-by-side
// layout) is kept with the view switches.

// The state of a program that has laid nothing out yet.
void resetPaneSizes();

} // namespace korva
