#include "mainwindow/CalcErrorView.h"

#include "folderview/FolderShow.h"
#include "formula/FormulaFields.h"
#include "mainwindow/CalcErrorBar.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

namespace korva {

void pvRefreshCalcErrorView()
{
    // Without a pending error the folder shows its formulas' values already.
    if (!gCalcErrorBar.Visible)
        return;
    mathClearCalcError();
    if (gDatabase.curFolder.Id > 0)
        frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
}

} // namespace korva
