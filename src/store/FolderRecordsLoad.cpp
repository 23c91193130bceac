#include "store/FolderRecordsLoad.h"

#include "platform/engine/Engine.h"
#include "store/FolderAccess.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/UserLookup.h"

#include <QHash>

#include <algorithm>

namespace korva {

namespace {

// Reads one record element for the engine identity; false when it is missing, refused or damaged.
bool readRecordElement(int32_t recordId, int32_t groupId, int32_t userId, RecordData& record, int32_t& readResult)
{
    engine::ffReadRecBegin(recordId, readResult, groupId, userId);
    bool read = false;
    if (readResult == engine::RecordRead::Readable) {
        int32_t tag = 0;
        engine::ffIn4(tag);
        read = neSerializeRec(-1, record, recordId);
    }
    return engine::ffReadElEnd() == engine::StreamError::None && read;
}

void emptyLoadedRecord(RecordData& record, int32_t recordId, bool refused)
{
    record.Id = recordId;
    record.FolderId = mainFolderId;
    record.FormId = 0;
    sizeRecordValues(record, 0);
    record.NoAccess = refused ? -1 : 0;
}

} // namespace

void neLoadFolderRecords(const FolderInfo& folder, const std::function<bool(RecordData&)>& visit)
{
    int32_t groupId = 0;
    int32_t userId = 0;
    engineIdentity(groupId, userId);
    QHash<int32_t, int16_t> folderLevels;
    const int32_t count = std::clamp<int32_t>(folder.RecordCount, 0, int32_t(folder.RecordIds.size()));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t recordId = folder.RecordIds[size_t(i)];
        RecordData record;
        int32_t readResult = engine::RecordRead::Missing;
        if (!readRecordElement(recordId, groupId, userId, record, readResult)) {
            emptyLoadedRecord(record, recordId, readResult == engine::RecordRead::Refused);
            if (!visit(record))
                return;
            continue;
        }
        auto level = folderLevels.constFind(record.FolderId);
        if (level == folderLevels.cend())
            level = folderLevels.insert(record.FolderId, qeFolderAccess(record.FolderId, -1, 0));
        if (*level < accessRead)
            emptyLoadedRecord(record, recordId, true);
        if (!visit(record))
            return;
    }
}

} // namespace korva
