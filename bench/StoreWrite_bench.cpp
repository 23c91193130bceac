// Records written through the store beside the same rows written with plain SQLite, in one run:
// adding records (made, given their defaults and stamps and two values, saved) against INSERTs of
// rows of a name and a number; changing a value of every record (read, changed, saved) against
// reading each row by its id and UPDATEing it (three passes over each pair of files, the sides
// taking turns). Ten pairs of files are filled, five changed. Both sides run in one transaction and take the process's CPU time; "ratio" is the
// store's fastest run over SQLite's fastest, so that a run slowed by a busy machine does not
// decide it.
#include "BenchForms.h"
#include "BenchProgram.h"

#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/NewRecord.h"
#include "store/RecordCache.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "PlainSqlite.h"
#include "BenchMust.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>

namespace {

using namespace korva;

constexpr int32_t benchFormId = 952;
constexpr int32_t nameField = 1, numberField = 2;
constexpr int passesPerRun = 3;

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

QString nameOf(int32_t i) { return QStringLiteral("Item %1").arg(i); }

// Plain SQLite with the settings the engine uses for its files.
struct Plain {
    sqlite3* db = nullptr;
    explicit Plain(const QString& path)
        : db(bench::openPlainSqlite(path, "CREATE TABLE r(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, number REAL);"))
    {
    }
    ~Plain() { sqlite3_close_v2(db); }

    void insert(int32_t count)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO r(name, number) VALUES(?1, ?2)", -1, &s, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int32_t i = 0; i < count; ++i) {
            const QByteArray name = nameOf(i).toUtf8();
            sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 2, i);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(s);
    }

    // Each row read by its id and written back with its number changed, as the store does.
    void updateEach(int32_t count)
    {
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, number FROM r WHERE id = ?1", -1, &read, nullptr);
        sqlite3_prepare_v2(db, "UPDATE r SET number = ?2 WHERE id = ?1", -1, &write, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int32_t id = 1; id <= count; ++id) {
            sqlite3_bind_int(read, 1, id);
            if (sqlite3_step(read) == SQLITE_ROW) {
                sqlite3_bind_int(write, 1, id);
                sqlite3_bind_int(write, 2, sqlite3_column_int(read, 1) + 1);
                sqlite3_step(write);
                sqlite3_reset(write);
            }
            sqlite3_reset(read);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(read);
        sqlite3_finalize(write);
    }
};

std::vector<int32_t> storeAdd(int32_t count)
{
    std::vector<int32_t> ids;
    ids.reserve(size_t(count));
    engine::Batch batch;
    for (int32_t i = 0; i < count; ++i) {
        RecordData record = qeCreateRecord(benchFormId);
        record.FolderId = 4;
        qeInitNewRecord(record, benchFormId, QString(), gCurUser);
        int16_t position = -2;
        qePutData(record, nameField, nameOf(i), position);
        position = -2;
        qePutData(record, numberField, QString::number(i), position);
        korva::bench::must(neSaveQeRec(record, -1), "neSaveQeRec");
        ids.push_back(record.Id);
    }
    korva::bench::must(batch.commit(), "batch.commit");
    return ids;
}

void storeUpdateAll(const std::vector<int32_t>& ids)
{
    engine::Batch batch;
    for (const int32_t id : ids) {
        RecordData record;
        korva::bench::must(neLoadQeRec(id, record, false, true), "neLoadQeRec");
        int16_t position = -2;
        qePutData(record, numberField, QString::number(qeGetData(record, numberField).toInt() + 1), position);
        korva::bench::must(neSaveQeRec(record, -1), "neSaveQeRec");
    }
    korva::bench::must(batch.commit(), "batch.commit");
}

struct Files {
    QString store;
    QString plain;
};

Files newFiles(int run)
{
    Files files{ bench::workFolder().filePath(QStringLiteral("store%1.korva").arg(run)), bench::workFolder().filePath(QStringLiteral("plain%1.db").arg(run)) };
    neCreateDatabase(files.store);
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    bench::addTextForm(benchFormId, QStringLiteral("Stock"), { { nameField, "Name", "1" }, { numberField, "Qty", "5" } });
    gCurUser = -1; // nobody logged in: every folder is seen
    return files;
}

// The fastest runs of both sides so far.
struct Best {
    double store = 1e300;
    double plain = 1e300;

    void add(double storeSeconds, double plainSeconds)
    {
        store = std::min(store, storeSeconds);
        plain = std::min(plain, plainSeconds);
    }
    void report(benchmark::State& state) const
    {
        state.counters["sqlite_s"] = plain;
        state.counters["ratio"] = store / plain;
    }
};

void BM_AddRecordsThroughTheStore(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    int run = 0;
    Best best;
    for (auto _ : state) {
        const Files files = newFiles(run++);
        double start = cpuSeconds();
        const std::vector<int32_t> ids = storeAdd(count);
        const double store = cpuSeconds() - start;
        Plain plain(files.plain);
        start = cpuSeconds();
        plain.insert(count);
        state.SetIterationTime(store);
        best.add(store, cpuSeconds() - start);
        if (ids.size() != size_t(count) || ids.back() <= 0)
            state.SkipWithError("records missing");
        korva::bench::must(neCloseDb(), "neCloseDb");
        resetLog();
    }
    best.report(state);
}

void BM_UpdateEveryRecordThroughTheStore(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    int run = 0;
    Best best;
    for (auto _ : state) {
        const Files files = newFiles(run++);
        const std::vector<int32_t> ids = storeAdd(count);
        Plain plain(files.plain);
        plain.insert(count);
        // Each side changes every record passesPerRun times, the store's records read from the
        // file each time.
        double storeTotal = 0;
        for (int pass = 0; pass < passesPerRun; ++pass) {
            clearRecordCache();
            double start = cpuSeconds();
            storeUpdateAll(ids);
            const double store = cpuSeconds() - start;
            start = cpuSeconds();
            plain.updateEach(count);
            best.add(store, cpuSeconds() - start);
            storeTotal += store;
        }
        state.SetIterationTime(storeTotal / passesPerRun);
        RecordData last;
        korva::bench::must(neLoadQeRec(ids.back(), last, true, true), "neLoadQeRec");
        if (qeGetData(last, numberField).toInt() != count - 1 + passesPerRun)
            state.SkipWithError("the change is missing");
        korva::bench::must(neCloseDb(), "neCloseDb");
        resetLog();
    }
    best.report(state);
}

BENCHMARK(BM_AddRecordsThroughTheStore)
    ->Arg(200000)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateEveryRecordThroughTheStore)
    ->Arg(200000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
