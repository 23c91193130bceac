#include "store/FolderTreeList.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "base/Log.h"
#include "base/MainWindowLink.h"
#include "store/CurrentFolder.h"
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
    neLoadQeRec(recordId, record, false, false);
    const int32_t folderId = qeRecFolderId(record);
    if (folderId != gCurFolder.Id) {
        txWriteLogLine(QStringLiteral("lstAddRec error. RecId=") + QString::number(recordId)
                + QStringLiteral(", RootNow.ID=") + QString::number(gCurFolder.Id) + QStringLiteral(" Rec.RootId=")
                + QString::number(folderId),
            QStringLiteral("WARN"));
        return;
    }
    if (recordViewLink().findRecordRow(recordId) > 0)
        return;
    recordViewLink().addRecordRow(recordId);
    recordViewLink().refreshRecordRow(record, -1);
}

void qeRootChanged(const FolderInfo& folder)
{
    if (folder.Id == gCurFolder.Id)
        gCurFolderRecCount = std::min<int32_t>(folder.RecordCount, int32_t(folder.RecordIds.size()));
    recordViewLink().updateRecordCount();
    if (folder.Id != gCurFolder.Id
        || mathSafeVal(ParGet(gCurFolder.Params, QStringLiteral("root_content_type")), true) != 0)
        return;
    mainWindowLink().showSubFolderPane(gCurFolder.RecordCount == 0 || gCurFolderNoRecords);
}

} // namespace korva
