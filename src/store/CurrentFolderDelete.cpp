#include "store/CurrentFolderDelete.h"

#include "store/FolderDelete.h"
#include "store/FolderInfo.h"
#include "store/FolderSelection.h"

namespace korva {

bool qeDeleteCurrentFolder()
{
    int32_t folderId = gCurFolder.Id;
    const bool deleted = qeDeleteFolder(folderId);
    gCurFolder.Id = -1;
    qeShowTreeSelection();
    return deleted;
}

} // namespace korva
