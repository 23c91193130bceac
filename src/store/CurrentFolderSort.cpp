#include "store/CurrentFolderSort.h"

#include "base/Program.h"
#include "base/Progress.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordSort.h"
#include "store/RecordViewLink.h"

#include <algorithm>
#include <vector>

namespace korva {

void qeSortCurrentFolder(const QString& sortText, bool progress)
{
    const int32_t count
        = std::min(gDatabase.curFolder.RecordCount, int32_t(gDatabase.curFolder.RecordIds.size()));
    if (gProgram.progressShown || count < 2)
        return;
    std::vector<int32_t> order;
    neSortRecords(gDatabase.curFolder.RecordIds, count, sortText, order, progress);
    std::vector<int32_t> sorted(size_t(count), 0);
    for (int32_t i = 0; i < count; ++i)
        sorted[size_t(i)] = gDatabase.curFolder.RecordIds[size_t(order[size_t(i)])];
    std::copy(sorted.begin(), sorted.end(), gDatabase.curFolder.RecordIds.begin());

    recordViewLink().setRecordRows(gDatabase.curFolder.RecordIds, count, true);
    if (gDatabase.curRecord.Id > 0)
        recordViewLink().selectRecordRow(gDatabase.curRecord.Id);
    recordViewLink().fillVisibleRows(false);
    if (progress)
        suShowProgress(200);
}

} // namespace korva
