#include "store/ClearRecord.h"

#include "store/FolderInfo.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordFiles.h"

namespace korva {

void qeRemoveRecFromFolder(FolderInfo& folder, const RecordData& record)
{
    const int32_t count = std::min<int32_t>(folder.RecordCount, int32_t(folder.RecordIds.size()));
    for (int32_t i = count - 1; i >= 0; --i) {
        if (folder.RecordIds[size_t(i)] != record.Id)
            continue;
        for (int32_t later = i; later + 1 < count; ++later)
            folder.RecordIds[size_t(later)] = folder.RecordIds[size_t(later + 1)];
        --folder.RecordCount;
        return;
    }
}

void qeClearRecord(RecordData& record)
{
    RecordData& data = pooledRecord(record);
    // Taking attachments out of the list leaves their files to the next save; a cleared record
    // is stored or deleted next, so its files go now.
    deleteRecordFiles(data);
    data.Count = 0;
}

} // namespace korva
