// Stand-in: showing a folder reloads it as the current folder with its record list, lists its
// records in the record grid and brings the information bar, the record count and the panes up
// to date; a folder the user may not read lists no records and shows the locked panel in their
// place. The folder's layout keys, its toolbar, its first record and its views come with the
// folder view.
#include "folderview/FolderShow.h"

#include "folderview/FolderInfoBar.h"
#include "folderview/MainLayout.h"
#include "folderview/RecordCount.h"
#include "shell/MainWindowLink.h"
#include "store/CurrentFolder.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "tableview/RecordRows.h"

#include <algorithm>

namespace korva {

bool gFolderHasToolbar = false;
bool gNoMainFormArea = false;

void frSetRoot(int32_t folderId, int32_t, bool noRecord)
{
    neLoadRoot(folderId, gCurFolder, true);
    const bool mayRead = qeRootAccess(gCurFolder, -1, accessNone) >= accessRead;
    gCurFolderRecCount
        = mayRead ? std::min<int32_t>(gCurFolder.RecordCount, int32_t(gCurFolder.RecordIds.size())) : 0;
    gCurFolderRecs.assign(gCurFolder.RecordIds.begin(), gCurFolder.RecordIds.begin() + gCurFolderRecCount);
    gCurFolderNoRecords = gCurFolderRecCount == 0;
    tsSetRecordRowsPlain(gCurFolderRecs, gCurFolderRecCount, false);
    if (noRecord)
        gCurRecord = RecordData{};
    frDrawFolderInfo();
    frUpdateRecordCount();
    // A folder without records to list shows its view panel in their place; the layout draws it.
    mainWindowLink().showSubFolderPane(gCurFolderNoRecords);
    frRearrangeMainWindow(0);
}

} // namespace korva
