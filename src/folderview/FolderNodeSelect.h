// The shown folder's node in the folder tree.
#pragma once

namespace korva {

// Selects the shown folder's node in the folder tree when the tree holds it.
void frSelectFolderNode();

} // namespace korva
