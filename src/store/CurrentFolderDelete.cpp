/*
 * Deletes the shown folder, then clears the current folder id and shows the tree's selection,
 * whatever the deletion answered.
 */
#include "store/CurrentFolderDelete.h"

#include "store/Database.h"
#include "store/FolderDelete.h"
#include "store/FolderInfo.h"
#include "store/FolderSelection.h"

namespace korva {

bool qeDeleteCurrentFolder()
{
    int32_t folderId = gDatabase.curFolder.Id;
    const bool deleted = qeDeleteFolder(folderId);
    gDatabase.curFolder.Id = -1;
    qeShowTreeSelection();
    return deleted;
}

} // namespace korva
