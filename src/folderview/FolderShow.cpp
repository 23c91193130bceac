// Until the main window shows folders, showing one reloads it as the current folder.
#include "folderview/FolderShow.h"

#include "store/FolderElement.h"
#include "store/FolderInfo.h"

namespace korva {

void frSetRoot(int32_t folderId, int32_t, bool) { neLoadRoot(folderId, gCurFolder, true); }

} // namespace korva
