// The windows' side of the store's record view link: the main form, the form windows, the
// record grid and the folder tree.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installRecordViewWindows();

} // namespace korva
