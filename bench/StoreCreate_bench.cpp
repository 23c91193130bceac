// A whole database of 100,000 records in 1,000 folders: opened and every record read, and the
// records added to a new database, through the store's creation, save and open routines.
#include "BenchProgram.h"
#include "OpenDatabase.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/ClearCaches.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordEdits.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "BenchMust.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace korva;

// The main folder's first folder holds 10 groups of 100 folders (a folder holds at most 512).
constexpr int32_t groupCount = 10;
constexpr int32_t foldersPerGroup = 100;
constexpr int32_t recordsPerFolder = 100;
// 10 * 100 * 100 = 100,000, the count readEverything must reach for a pass to be accepted.
constexpr int32_t recordCount = groupCount * foldersPerGroup * recordsPerFolder;
// buildDatabase hangs the groups below this folder and readEverything starts from it, so both must
// use the same one.
constexpr int32_t firstFolderId = 4;

// Stores the new folder at once, but enters it only in the caller's copy of the parent. The caller
// must save that parent after its last new folder, or the stored parent will not list it.
int32_t newFolder(int32_t parentId, const QString& name, FolderInfo& parent)
{
    FolderInfo folder;
    neInitFolder(folder, QString::number(gCurUser));
    neCreateElement(folder.Id, folderTag);
    folder.ParentId = parentId;
    folder.Name = name;
    korva::bench::must(neSaveRoot(folder.Id, folder, true), "neSaveRoot");
    addSubFolder(parent, folder.Id);
    return folder.Id;
}

// Saves the records first and enters them in their folder afterwards in one append. The folder
// must already be stored, since it is loaded again here.
void addRecords(int32_t folderId, int32_t first)
{
    std::vector<int32_t> ids;
    ids.reserve(recordsPerFolder);
    for (int32_t n = first; n < first + recordsPerFolder; ++n) {
        RecordData record;
        neInitRecord(record);
        neCreateElement(record.Id, recordTag);
        record.FolderId = folderId;
        record.FormId = 1;
        for (int32_t field = 1; field <= 8; ++field) {
            int16_t position = -1;
            qePutData(record, field, QStringLiteral("Item %1 field %2 – text").arg(n).arg(field), position);
        }
        korva::bench::must(neSaveQeRec(record, -1), "neSaveQeRec");
        ids.push_back(record.Id);
    }
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    qeAppendFolderRecords(folder, ids.data(), int32_t(ids.size()));
    korva::bench::must(neSaveRoot(folderId, folder, true), "neSaveRoot");
}

// A new open database, then 1,000 folders of 100 records each, one transaction per folder.
void buildDatabase(QString path)
{
    neCreateDatabase(path);
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    FolderInfo first;
    // This copy is kept through all the groups, and each new group is added to it.
    neLoadRoot(firstFolderId, first, true);
    int32_t numbered = 0;
    for (int32_t g = 0; g < groupCount; ++g) {
        FolderInfo group;
        // One batch spans a whole group: its folder, 100 subfolders and 10,000 records are
        // committed together, which makes ten commits for the database.
        engine::Batch batch;
        const int32_t groupId = newFolder(firstFolderId, QStringLiteral("Group %1").arg(g), first);
        neLoadRoot(groupId, group, true);
        for (int32_t f = 0; f < foldersPerGroup; ++f) {
            const int32_t folderId = newFolder(groupId, QStringLiteral("Folder %1").arg(f), group);
            // Numbers run on across folders and groups: folder 3 of group 2 gets the records
            // 20,300 to 20,399.
            addRecords(folderId, numbered);
            numbered += recordsPerFolder;
        }
        // Both parents are saved only now, when the group lists its 100 folders and the first
        // folder lists the group. readEverything finds folders through these lists alone. The
        // saves must come before the commit to belong to the same batch.
        korva::bench::must(neSaveRoot(groupId, group, true), "neSaveRoot");
        korva::bench::must(neSaveRoot(firstFolderId, first, true), "neSaveRoot");
        korva::bench::must(batch.commit(), "batch.commit");
    }
}

// Every folder below the first one and every record in it, read from the file.
int32_t readEverything()
{
    // Walks the tree with a list of folders still to read instead of recursion, taking the last
    // one added first. The answer counts only the loads that succeeded, so a record that fails to
    // load shows as a lower number.
    int32_t read = 0;
    std::vector<int32_t> pending{firstFolderId};
    FolderInfo folder;
    RecordData record;
    while (!pending.empty()) {
        const int32_t id = pending.back();
        pending.pop_back();
        neLoadRoot(id, folder, false);
        // The subfolder ids are copied out before the next load overwrites folder. The lists are
        // read up to their counts, not their sizes, because a list can carry spare entries behind
        // the used ones.
        pending.insert(pending.end(), folder.SubFolderIds.begin(), folder.SubFolderIds.begin() + folder.SubFolderCount);
        for (int32_t r = 0; r < folder.RecordCount; ++r)
            read += neLoadQeRec(folder.RecordIds[size_t(r)], record, false, false) ? 1 : 0;
    }
    return read;
}

QTemporaryDir& workFolder()
{
    // Shared by both benchmarks and removed with its files when the program exits.
    static QTemporaryDir dir;
    return dir;
}

void BM_OpenAndReadEveryRecord(benchmark::State& state)
{
    const QString path = workFolder().filePath(QStringLiteral("full.korva"));
    buildDatabase(path);
    // Closed again so that each pass starts with an opening, which is part of the measured time.
    korva::bench::must(neCloseDb(), "neCloseDb");
    for (auto _ : state) {
        if (!testing::openDatabase(path)) {
            state.SkipWithError("the database did not open");
            break;
        }
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        const int32_t read = readEverything();
        // The check, the closing and the log reset are kept out of the time.
        state.PauseTiming();
        if (read != recordCount)
            state.SkipWithError("records missing");
        korva::bench::must(neCloseDb(), "neCloseDb");
        resetLog();
        state.ResumeTiming();
    }
    // The rate is multiplied by the number of passes: three passes count as 300,000 records over
    // their total time.
    state.counters["records/s"] = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_AddRecords(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state) {
        // Each pass creates its own file, added0 and then added1, so none meets the database of
        // the one before.
        const QString path = workFolder().filePath(QStringLiteral("added%1.korva").arg(run++));
        buildDatabase(path);
        state.PauseTiming();
        // The records are read back while the database is still open, with the clock stopped.
        const bool complete = readEverything() == recordCount;
        korva::bench::must(neCloseDb(), "neCloseDb");
        resetLog();
        if (!complete) {
            state.SkipWithError("records missing");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_OpenAndReadEveryRecord)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRecords)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
