#include "store/CurrentFolderSort.h"

#include "base/Progress.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordSort.h"
#include "store/RecordViewLink.h"

#include <algorithm>
#include <vector>

namespace korva {

void qeSortCurrentFolder(const QString& sortText, bool progress)
{
    const int32_t count = std::min(gCurFolder.RecordCount, int32_t(gCurFolder.RecordIds.size()));
    if (gProgressShown || count < 2)
        return;
    std::vector<int32_t> order;
    neSortRecords(gCurFolder.RecordIds, count, sortText, order, progress);
    std::vector<int32_t> sorted(size_t(count), 0);
    for (int32_t i = 0; i < count; ++i)
        sorted[size_t(i)] = gCurFolder.RecordIds[size_t(order[size_t(i)])];
    std::copy(sorted.begin(), sorted.end(), gCurFolder.RecordIds.begin());

    recordViewLink().setRecordRows(gCurFolder.RecordIds, count, true);
    if (gCurRecord.Id > 0)
        recordViewLink().selectRecordRow(gCurRecord.Id);
    recordViewLink().fillVisibleRows(false);
    if (progress)
        suShowProgress(200);
}

} // namespace korva
