// Loading and saving a database of 100,000 records in 1,000 folders through the store's folder
// and record routines and their caches.
#include "platform/engine/Engine.h"
#include "shell/Log.h"
#include "store/ClearCaches.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace korva;

constexpr int32_t folderCount = 1000;
constexpr int32_t recordsPerFolder = 100;
constexpr int16_t fieldsPerRecord = 8;

struct Database {
    QTemporaryDir dir;
    std::vector<FolderInfo> folders;
    std::vector<RecordData> records;
};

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

// A database file whose elements exist (empty) for 1,000 folders and 100,000 records.
Database& database()
{
    static Database db = [] {
        Database out;
        QString path = out.dir.filePath(QStringLiteral("bench.korva"));
        engine::ffCreate(path);
        engine::Batch batch;
        const auto newElement = [] {
            engine::ffCreateElBegin();
            engine::ffOut4(0);
            int32_t id = 0;
            engine::ffCreateElEnd(id);
            return id;
        };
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
                out.records.push_back(makeRecord(id, folder.Id, f * recordsPerFolder + r));
            }
            out.folders.push_back(std::move(folder));
        }
        batch.commit();
        return out;
    }();
    return db;
}

void saveAll(Database& db)
{
    engine::Batch batch;
    for (const FolderInfo& folder : db.folders)
        neSaveRoot(folder.Id, folder, true);
    for (RecordData& record : db.records)
        neSaveQeRec(record, 1);
    batch.commit();
}

void loadAll(const Database& db, bool bypass)
{
    FolderInfo folder;
    RecordData record;
    for (const FolderInfo& stored : db.folders) {
        neLoadRoot(stored.Id, folder, bypass);
        for (int32_t r = 0; r < folder.RecordCount; ++r)
            neLoadQeRec(folder.RecordIds[size_t(r)], record, bypass, false);
    }
    txResetLog();
}

// Every folder and record written (empty caches: each one differs from its cached copy).
void BM_SaveDatabase(benchmark::State& state)
{
    Database& db = database();
    for (auto _ : state) {
        state.PauseTiming();
        neClearCaches();
        state.ResumeTiming();
        saveAll(db);
    }
    state.counters["records/s"] = benchmark::Counter(double(db.records.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// A save with nothing changed: one comparison with the cached copy per element.
void BM_SaveUnchanged(benchmark::State& state)
{
    Database& db = database();
    saveAll(db);
    for (auto _ : state)
        saveAll(db);
    state.counters["records/s"] = benchmark::Counter(double(db.records.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// Every folder and its records read from the file, filling the caches.
void BM_LoadDatabaseFromFile(benchmark::State& state)
{
    Database& db = database();
    saveAll(db);
    for (auto _ : state) {
        state.PauseTiming();
        neClearCaches();
        state.ResumeTiming();
        loadAll(db, false);
    }
    state.counters["records/s"] = benchmark::Counter(double(db.records.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The same once everything is cached: no engine access.
void BM_LoadDatabaseCached(benchmark::State& state)
{
    Database& db = database();
    saveAll(db);
    loadAll(db, false);
    for (auto _ : state)
        loadAll(db, false);
    state.counters["records/s"] = benchmark::Counter(double(db.records.size()), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_SaveDatabase)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnchanged)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDatabaseFromFile)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDatabaseCached)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
