#include "store/ClearRecord.h"

#include "common/ParamString.h"
#include "store/AttachmentDelete.h"
#include "store/EngineStream.h"
#include "store/FolderInfo.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"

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
    RecordData& data = qePooledRecord(record);
    for (int16_t i = 0; i < data.Count; ++i) {
        const QString& value = data.Values[size_t(i)];
        if (neIsFileValue(value))
            f2DeleteEl(ParGetNum(value, QStringLiteral("file_id")));
    }
    QString attachments = qeGetData(data, fieldAttachments);
    for (int32_t n = ParGetNum(attachments, QStringLiteral("filen")) - 1; n >= 0; --n)
        attDelete(attachments, int16_t(n));
    data.Count = 0;
}

} // namespace korva
