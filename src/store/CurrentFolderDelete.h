// Deleting the folder the main window shows.
#pragma once

namespace korva {

// Deletes the shown folder for good with everything in it; the main window then shows the
// folder selected in the tree. True when the folder was deleted.
[[nodiscard]] bool qeDeleteCurrentFolder();

} // namespace korva
