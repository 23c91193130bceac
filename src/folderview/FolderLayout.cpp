#include "folderview/FolderLayout.h"

#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/StoreState.h"

namespace korva {

void frApplyFolderLayout()
{
    switch (ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_layout"))) {
    case 0:
        gNoMainFormArea = false;
        gStoreState.showRecordList = true;
        break;
    case 1:
        gNoMainFormArea = true;
        gStoreState.showRecordList = true;
        break;
    case 2:
        gNoMainFormArea = false;
        gStoreState.showRecordList = false;
        break;
    default:
        break;
    }
}

} // namespace korva
