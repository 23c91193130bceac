/*
 * Drops the pending formula error, then shows the current folder and record again if a folder is
 * open.
 */
#include "actions/CalcErrorView.h"

#include "folderview/FolderShow.h"
#include "formula/FormulaFields.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

namespace korva {

void pvRefreshCalcErrorView()
{
    mathClearCalcError();
    if (gCurFolder.Id > 0)
        frSetRoot(gCurFolder.Id, gCurRecord.Id, false);
}

} // namespace korva
