#include "actions/commands/RecordCommandSet.h"

#include "actions/RecordRuns.h"
#include "actions/commands/CommandWindowsLink.h"
#include "base/CurrentUser.h"
#include "base/Progress.h"
#include "query/RecordSets.h"
#include "store/CloneRecords.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderFromPar.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/NetMode.h"
#include "store/RecordData.h"
#include "store/RecordMoves.h"

#include <algorithm>

namespace korva {

namespace {

std::vector<int32_t> idsOf(const std::vector<RecordData>& records)
{
    std::vector<int32_t> ids;
    ids.reserve(records.size());
    for (const RecordData& record : records)
        ids.push_back(record.Id);
    return ids;
}

} // namespace

std::vector<RecordData> commandRecordSet(ActionContext& c, int index)
{
    std::vector<RecordData> records;
    int32_t count = 0;
    pvRecSetToHeadersEx(c.Action.P[index], records, count, c.Vars, c.Record);
    records.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(records.size()))));
    return records;
}

QString actCloneRecords(ActionContext& c)
{
    const ProgressEnd progressEnd;
    const std::vector<RecordData> records = commandRecordSet(c, 0);
    const bool quiet = c.sub(1) == QLatin1String("nop");
    // A run the file could not take (told, also when quiet) ends the command: the runs after it
    // would fail alike, each told again. A run the user's rights refuse in its folder is left
    // (told unless quiet) and the next folder's tried. A sharing client only sends each run's
    // request, answered false.
    bool cloning = true;
    forEachRecordRun(idsOf(records), [&records](size_t i) { return records[i].FolderId; },
        [quiet, &cloning](const std::vector<int32_t>& run, int32_t folderId) {
            if (!cloning)
                return;
            const int16_t refusedBefore = gDatabase.accessRefused;
            gDatabase.accessRefused = 0;
            const bool cloned = qeCloneRecords(int32_t(run.size()), run, folderId, gCurUser, quiet);
            cloning = cloned || gNetMode == 2 || gDatabase.accessRefused != 0;
            if (refusedBefore != 0)
                gDatabase.accessRefused = refusedBefore;
        });
    return QStringLiteral("0");
}

QString actMoveRecords(ActionContext& c)
{
    const ProgressEnd progressEnd;
    const std::vector<int32_t> ids = idsOf(commandRecordSet(c, 1));
    if (ids.empty())
        return QStringLiteral("0");
    const bool movesContext = std::find(ids.begin(), ids.end(), c.Record.Id) != ids.end();
    int32_t target = pvFolderIDFromPar(c.Action.P[0], c.Vars, false);
    if (!neIsFolder(target)) {
        const std::optional<int32_t> picked
            = commandWindowsLink().pickFolder(gDatabase.curFolder.Id, QString(), false);
        if (!picked || !neIsFolder(*picked))
            return QStringLiteral("0");
        target = *picked;
    }
    if (!qeMoveRecords(ids.data(), int32_t(ids.size()), target, gCurUser, -1))
        return QStringLiteral("0");
    if (movesContext)
        c.Record.FolderId = target;
    return QStringLiteral("1");
}

} // namespace korva
