/*
 * Walks a folder's list once, reads each record from the engine, blanks those the user may not
 * read and hands the result to the visitor. The level that counts is that of the folder named in
 * the record itself, remembered for the length of one call.
 */
#include "store/FolderRecordsLoad.h"

#include "platform/engine/Engine.h"
#include "store/FolderAccess.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"

#include <QHash>

#include <algorithm>

namespace korva {

void neLoadFolderRecords(const FolderInfo& folder, const std::function<bool(RecordData&)>& visit)
{
    QHash<int32_t, int16_t> folderLevels;
    const int32_t count = std::clamp<int32_t>(folder.RecordCount, 0, int32_t(folder.RecordIds.size()));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t recordId = folder.RecordIds[size_t(i)];
        RecordData record;
        int32_t readResult = engine::RecordRead::Missing;
        if (neReadRecordElement(recordId, record, readResult)) {
            auto level = folderLevels.constFind(record.FolderId);
            if (level == folderLevels.cend())
                level = folderLevels.insert(record.FolderId, qeFolderAccess(record.FolderId, -1, 0));
            if (*level < accessRead) {
                // Emptied first and marked second, so the mark stands whatever neEmptyRecord does
                // to that member.
                neEmptyRecord(record, recordId);
                record.NoAccess = -1;
            }
        }
        // Failed reads are handed over too, so the visits stay in step with the positions of the
        // list.
        if (!visit(record))
            return;
    }
}

} // namespace korva
