#include "actions/commands/RecordCommandSet.h"

#include "actions/RecordDelete.h"
#include "actions/RecordOperations.h"
#include "actions/RecordRuns.h"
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
    const std::vector<RecordData> records = commandRecordSet(c, 1);
    std::vector<int32_t> ids;
    for (const RecordData& record : records)
        ids.push_back(record.Id);
    if (ids.empty())
        return QStringLiteral("0");
    // Folder by folder; a refused run ends the command and leaves the later runs alone.
    bool deleted = true;
    forEachRecordRun(ids, [&records](size_t i) { return records[i].FolderId; },
        [&](const std::vector<int32_t>& run, int32_t folderId) {
            if (!deleted)
                return;
            FolderInfo folder;
            neLoadRoot(folderId, folder, false);
            deleted = pvDeleteRecords(c.Record, c.Form, folder, int32_t(run.size()), run, false, false, false);
        });
    return deleted ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace korva
