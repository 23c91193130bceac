/*
 * Brings the grid, the record count and the sub-folder pane into line with gDatabase.curFolder
 * after a change. A record or folder other than the shown one leaves the grid rows and the pane
 * alone.
 */
#include "store/FolderTreeList.h"

#include "base/Log.h"
#include "base/MainWindowLink.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"

#include <algorithm>

namespace korva {

void lstAddRec(int32_t& recordId)
{
    RecordData record;
    (void)neLoadQeRec(recordId, record, false, false); // a record that cannot be read comes back empty and is taken as such
    const int32_t folderId = qeRecFolderId(record);
    if (folderId != gDatabase.curFolder.Id) {
        txWriteLogLine(QStringLiteral("lstAddRec error. RecId=") + QString::number(recordId)
                + QStringLiteral(", RootNow.ID=") + QString::number(gDatabase.curFolder.Id)
                + QStringLiteral(" Rec.RootId=") + QString::number(folderId),
            QStringLiteral("WARN"));
        return;
    }
    if (recordViewLink().findRecordRow(recordId) > 0)
        return;
    // The row has to exist before refreshRecordRow can fill it from the record.
    recordViewLink().addRecordRow(recordId);
    recordViewLink().refreshRecordRow(record, -1);
}

void qeRootChanged(const FolderInfo& folder)
{
    // Capped by the length of the list: a RecordCount of 12 with 10 ids present counts as 10.
    if (folder.Id == gDatabase.curFolder.Id)
        gCurFolderRecCount = std::min<int32_t>(folder.RecordCount, int32_t(folder.RecordIds.size()));
    recordViewLink().updateRecordCount();
    if (folder.Id != gDatabase.curFolder.Id
        || mathSafeVal(ParGet(gDatabase.curFolder.Params, QStringLiteral("root_content_type")), true) != 0)
        return;
    // The pane is judged by gDatabase.curFolder and not by the argument, so the shown folder must
    // already carry its new count when this is called.
    mainWindowLink().showSubFolderPane(gDatabase.curFolder.RecordCount == 0 || gCurFolderNoRecords);
}

} // namespace korva
