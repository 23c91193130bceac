// The shown folder's node in the folder tree.
#pragma once

namespace korva {

// Selects and drop-highlights the shown folder's node in the folder tree when the tree holds
// it; without one nothing is drop-highlighted.
void frSelectFolderNode();

} // namespace korva
