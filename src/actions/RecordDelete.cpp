#include "actions/RecordDelete.h"

#include "store/ClearRecord.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

namespace korva {

void pvDeleteRecords(RecordData&, QWidget*, FolderInfo& folder, int32_t count, const std::vector<int32_t>& ids, bool,
    bool, bool)
{
    const int32_t n = std::min<int32_t>(count, int32_t(ids.size()));
    for (int32_t i = 0; i < n; ++i) {
        RecordData gone;
        gone.Id = ids[size_t(i)];
        qeRemoveRecFromFolder(folder, gone);
        f2DeleteEl(gone.Id);
    }
    neSaveRoot(folder.Id, folder, false);
}

} // namespace korva
