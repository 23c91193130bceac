#include "actions/commands/RecordCommandSet.h"

#include "actions/RecordDelete.h"
#include "actions/RecordOperations.h"
#include "base/Progress.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

namespace korva {

QString actDeleteRecords(ActionContext& c)
{
    const QString mode = c.sub(0);
    if (mode.isEmpty() || mode == QLatin1String("def"))
        return pvDeleteSelectedRecords(true) ? QStringLiteral("1") : QStringLiteral("0");
    if (mode != QLatin1String("del"))
        return QStringLiteral("0");
    const ProgressEnd progressEnd;
    const std::vector<RecordData> records = commandRecordSet(c, 1);
    if (records.empty())
        return QStringLiteral("0");
    // Deletion for good reaches only the leading run in the first record's folder: the first
    // record of another folder ends the list, and the records from there on are left alone.
    const int32_t folderId = records.front().FolderId;
    std::vector<int32_t> ids;
    for (const RecordData& record : records) {
        if (record.FolderId != folderId)
            break;
        ids.push_back(record.Id);
    }
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    const bool deleted = pvDeleteRecords(c.Record, c.Form, folder, int32_t(ids.size()), ids, false, false, false);
    return deleted ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace korva
