// The Folder menu is not built yet.
#include "folderview/FolderMenu.h"

namespace korva {

void frUpdateFolderMenu() {}

} // namespace korva
