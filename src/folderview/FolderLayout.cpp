/*
 * Turns the folder's stored layout number into two flags kept in separate state objects. No layout
 * switches off both the record list and the form area, and an unknown number keeps the flags of
 * the folder shown before.
 */
#include "folderview/FolderLayout.h"

#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/StoreState.h"

namespace korva {

void frApplyFolderLayout()
{
    switch (ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_layout"))) {
    case 0:
        gFolderViewState.noMainFormArea = false;
        gStoreState.showRecordList = true;
        break;
    case 1:
        gFolderViewState.noMainFormArea = true;
        gStoreState.showRecordList = true;
        break;
    case 2:
        gFolderViewState.noMainFormArea = false;
        gStoreState.showRecordList = false;
        break;
    default:
        break;
    }
}

} // namespace korva
