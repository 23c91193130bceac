// Until the main window shows folders, showing one reloads it as the current folder (and,
// shown without a record, leaves the main window with none).
#include "folderview/FolderShow.h"

#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

namespace korva {

void frSetRoot(int32_t folderId, int32_t, bool noRecord)
{
    neLoadRoot(folderId, gCurFolder, true);
    if (noRecord)
        gCurRecord = RecordData{};
}

} // namespace korva
