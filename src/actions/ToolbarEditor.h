// Editing the definition of a user-button bar.
#pragma once

namespace korva {

// Opens the bar's definition (bar 0..2 of gButtonBars) in the toolbar editor with that item
// selected (-1 none); the edited definition is in gButtonBars when it returns.
void pvEditToolbar(int bar, int item);

} // namespace korva
