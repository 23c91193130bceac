// Loading and saving a database of 100,000 records in 1,000 folders through the store's folder
// and record routines and their caches, and the memory reading a database of 1,000,000 takes.
#include "BenchElements.h"

#include "base/Log.h"
#include "platform/engine/Engine.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordCache.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "BenchMemory.h"
#include "BenchMust.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <vector>

namespace {

using namespace korva;
using bench::newElement;

constexpr int32_t folderCount = 1000;
constexpr int32_t recordsPerFolder = 100;
constexpr int16_t fieldsPerRecord = 8;

// Records lie in the order of their folders: folder i has the records from i * 100 to i * 100 +
// 99. loadAll compares by this position, so both lists must keep their order. The temporary folder
// lives as long as the lists that describe its file.
struct Database {
    QTemporaryDir dir;
    std::vector<FolderInfo> folders;
    std::vector<RecordData> records;
};

// Gives a record nine values: eight texts that carry n, so they differ from record to record, and
// one date text that is the same for all. The id must be that of an existing element, since the
// record is later saved under it.
RecordData makeRecord(int32_t id, int32_t folderId, int32_t n)
{
    RecordData record;
    record.Id = id;
    record.FolderId = folderId;
    record.FormId = 1;
    for (int16_t f = 1; f <= fieldsPerRecord; ++f) {
        int16_t position = -1;
        qePutData(record, f, QStringLiteral("Item %1 field %2 – text").arg(n).arg(f), position);
    }
    int16_t position = -1;
    qePutData(record, -250, QStringLiteral("2024-05-06 07:08:09"), position);
    return record;
}

// An empty element; its id.

// A database file whose elements exist (empty) for 1,000 folders and 100,000 records.
Database& database()
{
    // Built at the first call and shared by the benchmarks that follow. The contents are only in
    // memory at this point; the file gets them from saveAll, so a benchmark that loads must call
    // that first.
    static Database db = [] {
        Database out;
        QString path = out.dir.filePath(QStringLiteral("bench.korva"));
        engine::ffCreate(path);
        engine::Batch batch;
        for (int32_t f = 0; f < folderCount; ++f) {
            FolderInfo folder;
            folder.Id = newElement();
            folder.ParentId = mainFolderId;
            folder.Name = QStringLiteral("Folder %1").arg(f);
            folder.IconKey = QStringLiteral("<ico>root");
            folder.RecordCount = recordsPerFolder;
            for (int32_t r = 0; r < recordsPerFolder; ++r) {
                const int32_t id = newElement();
                folder.RecordIds.push_back(id);
                // The number runs on across folders: record 7 of folder 3 is number 307, which is
                // also its place in records.
                out.records.push_back(makeRecord(id, folder.Id, f * recordsPerFolder + r));
            }
            out.folders.push_back(std::move(folder));
        }
        korva::bench::must(batch.commit(), "batch.commit");
        return out;
    }();
    return db;
}

// Writes everything in a single batch, so the measured time of a save includes one commit for all
// folders and records.
void saveAll(Database& db)
{
    engine::Batch batch;
    for (const FolderInfo& folder : db.folders)
        korva::bench::must(neSaveRoot(folder.Id, folder, true), "neSaveRoot");
    for (RecordData& record : db.records)
        korva::bench::must(neSaveQeRec(record, 1), "neSaveQeRec");
    korva::bench::must(batch.commit(), "batch.commit");
}

// Answers how many records were read with the values they were saved with.
int64_t loadAll(const Database& db, bool bypass)
{
    FolderInfo folder;
    RecordData record;
    int64_t read = 0;
    // Counts on through all folders, as the position in db.records. If a folder came back with too
    // few or too many records, the following ones would be compared with the wrong neighbours and
    // the answer would fall short.
    size_t n = 0;
    for (const FolderInfo& stored : db.folders) {
        neLoadRoot(stored.Id, folder, bypass);
        for (int32_t r = 0; r < folder.RecordCount; ++r, ++n) {
            const bool loaded = neLoadQeRec(folder.RecordIds[size_t(r)], record, bypass, false);
            // Only field 1 is compared. The test of n comes before the indexing and keeps it
            // inside the list if more records come back than were saved.
            read += loaded && n < db.records.size() && qeGetData(record, 1) == qeGetData(db.records[n], 1) ? 1 : 0;
        }
    }
    resetLog();
    return read;
}

// Every folder and record written (empty caches: each one differs from its cached copy).
void BM_SaveDatabase(benchmark::State& state)
{
    Database& db = database();
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, the second and third passes would find their data unchanged in the caches
        // and measure the same as BM_SaveUnchanged.
        neClearCaches();
        state.ResumeTiming();
        saveAll(db);
    }
    if (loadAll(db, true) != int64_t(db.records.size()))
        state.SkipWithError("records were not saved");
    state.counters["records/s"] = benchmark::Counter(double(db.records.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// A save with nothing changed: one comparison with the cached copy per element.
void BM_SaveUnchanged(benchmark::State& state)
{
    Database& db = database();
    // An untimed save first, so the timed ones find equal cached copies even when this benchmark
    // is run by itself.
    saveAll(db);
    for (auto _ : state)
        saveAll(db);
    if (loadAll(db, true) != int64_t(db.records.size()))
        state.SkipWithError("records were lost");
    state.counters["records/s"] = benchmark::Counter(double(db.records.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// Every folder and its records read from the file, filling the caches.
void BM_LoadDatabaseFromFile(benchmark::State& state)
{
    Database& db = database();
    // The elements are empty until saved, so this is needed when no save benchmark ran before.
    saveAll(db);
    for (auto _ : state) {
        state.PauseTiming();
        // The pass before has filled the caches, so they are emptied again with the clock stopped.
        neClearCaches();
        state.ResumeTiming();
        if (loadAll(db, false) != int64_t(db.records.size())) {
            state.SkipWithError("records missing");
            break;
        }
    }
    state.counters["records/s"] = benchmark::Counter(double(db.records.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The same once everything is cached: no engine access.
void BM_LoadDatabaseCached(benchmark::State& state)
{
    Database& db = database();
    saveAll(db);
    // This untimed walk fills the caches for the timed ones.
    loadAll(db, false);
    int64_t read = 0;
    for (auto _ : state)
        read = loadAll(db, false);
    // Looks at the count of the last pass only, since each pass overwrites it.
    if (read != int64_t(db.records.size()))
        state.SkipWithError("records missing");
    state.counters["records/s"] = benchmark::Counter(double(db.records.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// Every record of a database of 1,000,000 records read through the store: what the process
// holds for it at its peak, against the 200 MB it may take (the caches keep to their limits).
void BM_ReadMillionRecordsMemory(benchmark::State& state)
{
    constexpr int32_t bigFolders = 1000, bigRecords = 1000;
    constexpr double allowedBytes = 200e6;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("million.korva"));
    engine::ffCreate(path);
    std::vector<int32_t> folderIds;
    for (int32_t f = 0; f < bigFolders; ++f) {
        // One batch for each folder with its 1,000 records. Only the folder ids outlive the loop
        // body, so the building does not keep a million records in memory.
        engine::Batch batch;
        FolderInfo folder;
        folder.Id = newElement();
        folder.ParentId = mainFolderId;
        folder.Name = QStringLiteral("Folder %1").arg(f);
        folder.RecordCount = bigRecords;
        for (int32_t r = 0; r < bigRecords; ++r) {
            RecordData record = makeRecord(newElement(), folder.Id, f * bigRecords + r);
            korva::bench::must(neSaveQeRec(record, 1), "neSaveQeRec");
            folder.RecordIds.push_back(record.Id);
        }
        korva::bench::must(neSaveRoot(folder.Id, folder, true), "neSaveRoot");
        folderIds.push_back(folder.Id);
        korva::bench::must(batch.commit(), "batch.commit");
    }
    // Closed here because each measured pass opens the file itself, and the opening belongs to the
    // memory counted.
    engine::ffClose();
    for (auto _ : state) {
        neClearCaches();
        resetLog();
        // Hands freed heap pages left from the building back to the system. Otherwise they would
        // be part of the starting figure, and reading could reuse them without showing as growth.
        malloc_trim(0);
        const double before = bench::residentBytes("VmRSS:");
        const double anonBefore = bench::residentBytes("RssAnon:");
        // The peak is reset after the starting figures are taken and before the file is opened, so
        // it covers this pass alone and not the building.
        bench::resetPeakResident();
        int32_t out1 = 0, out2 = 0, status = 0;
        engine::ffOpen(path, out1, out2, status);
        int64_t read = 0;
        FolderInfo folder;
        RecordData record;
        for (const int32_t id : folderIds) {
            neLoadRoot(id, folder, false);
            for (int32_t r = 0; r < folder.RecordCount; ++r)
                read += neLoadQeRec(folder.RecordIds[size_t(r)], record, false, false) && !record.NoAccess ? 1 : 0;
        }
        resetLog();
        // The highest resident size since the reset, less the size at the start: from 60 MB to a
        // peak of 210 MB gives 150 MB, a ratio of 0.75.
        const double held = bench::residentBytes("VmHWM:") - before;
        // Unlike held, this is the size at this moment and not a peak, so it is taken before the
        // engine is closed.
        const double anon = bench::residentBytes("RssAnon:") - anonBefore;
        engine::ffClose();
        if (read != int64_t(bigFolders) * bigRecords) {
            state.SkipWithError("not every record was read");
            break;
        }
        state.counters["held_MB"] = held / 1e6;
        state.counters["heap_MB"] = anon / 1e6; // the rest of held is file pages mapped
        state.counters["record_cache_MB"] = double(gDatabase.recordCacheBytes) / 1e6;
        // Above 1 means more than the allowed 200 MB. It is only reported; the benchmark does not
        // fail on it.
        state.counters["ratio"] = held / allowedBytes;
    }
    neClearCaches();
}

BENCHMARK(BM_SaveDatabase)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnchanged)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDatabaseFromFile)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDatabaseCached)->Iterations(3)->Unit(benchmark::kMillisecond);
// Keep this one last: it creates its own file and closes the engine, while database() opens the
// shared file only once and would not open it again.
BENCHMARK(BM_ReadMillionRecordsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when the platform plugin is loaded.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
