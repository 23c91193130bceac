// The folder tree is not filled yet: there is no node to select.
#include "folderview/FolderNodeSelect.h"

namespace korva {

void frSelectFolderNode() {}

} // namespace korva
