// The storage engine beside the same work done with plain SQLite statements, in one run:
// each benchmark times both and reports the engine's time over SQLite's as "ratio". Times are
// the process's CPU time, which other work on a shared machine does not inflate.
#include "platform/engine/Engine.h"
#include "PlainSqlite.h"
#include "BenchMust.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace korva::engine;
// A clock of process CPU time for the timings below.
struct Clock {
    using time_point = double;
    // Adds up the processor time of every thread of the process, in seconds. Time spent waiting,
    // such as for the disk, does not count. Only the difference of two calls means anything.
    static double now()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
};

constexpr int32_t elementCount = 1000000;
// Must divide elementCount evenly. The engine loops run a whole batch past each start without
// checking the end, and the SQLite loops commit only at the last row of a full batch. Here it
// makes 100 batches.
constexpr int32_t batchSize = 10000;

double seconds(Clock::time_point since) { return Clock::now() - since; }

// A small record element: form 5, a name in field 10 and a number in field 11.
QByteArray recordBytes(int32_t id, const std::string& name, const std::string& number)
{
    // Builds 16 bytes of fixed numbers, a 2-byte field count, the field numbers, the end offset of
    // each text and then the texts with nothing between them. Numbers are in the machine's own
    // byte order. The id sits at byte 4, where BM_ReadElementsById picks it up.
    QByteArray out;
    auto put32 = [&](int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    put32(0x30000003);
    put32(id);
    put32(5);
    put32(4);
    const int16_t count = 2;
    out.append(reinterpret_cast<const char*>(&count), 2);
    put32(10);
    put32(11);
    put32(int32_t(name.size()));
    // Offsets are running ends, not lengths: the name "kaLomiNe" with the number "-12.5" gives 8
    // and 13, and the whole element takes 34 + 13 = 47 bytes.
    put32(int32_t(name.size() + number.size()));
    out.append(name.data(), qsizetype(name.size()));
    out.append(number.data(), qsizetype(number.size()));
    return out;
}

struct Rows {
    std::vector<std::string> names, numbers;
    std::vector<QByteArray> bytes;
};

const Rows& rows()
{
    // Built on the first call and kept until the program ends, so both sides store the same bytes
    // and pointers into them can be bound without copying.
    static const Rows r = [] {
        Rows out;
        // A fixed seed repeats the same data in each run.
        std::mt19937 random(7);
        const char* syllables[] = {"ka", "Lo", "mi", "Ne", "ru", "so", "Ti", "va"};
        for (int32_t i = 0; i < elementCount; ++i) {
            std::string name;
            // Four picks out of eight syllables give at most 4,096 different names, so among a
            // million rows many share a name and the sort has to go on to its second key.
            for (int s = 0; s < 4; ++s)
                name += syllables[random() % 8];
            out.names.push_back(name);
            // The whole part runs from -10000 to 9999. The digits after the point are not padded,
            // so "12.5" and "12.50" can both occur and are equal by value though not as text.
            out.numbers.push_back(std::to_string(int(random() % 20000) - 10000) + "." + std::to_string(random() % 100));
            // Ids count from 1, as SQLite numbers the rows of a new table.
            out.bytes.push_back(recordBytes(i + 1, out.names.back(), out.numbers.back()));
        }
        return out;
    }();
    return r;
}

// Plain SQLite with the same settings the engine uses for its files.
struct Plain {
    sqlite3* db = nullptr;
    explicit Plain(const QString& path)
        : db(korva::bench::openPlainSqlite(path,
              "CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL);"
              "CREATE TABLE r(id INTEGER PRIMARY KEY, name TEXT, number REAL);"))
    {
    }
    ~Plain() { sqlite3_close_v2(db); }
    sqlite3_stmt* prepare(const char* sql)
    {
        // The caller finalizes the statement. It stays null when SQLite cannot compile the text.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
};

void plainCreate(Plain& p)
{
    sqlite3_stmt* s = p.prepare("INSERT INTO t(data) VALUES(?1)");
    const Rows& r = rows();
    for (int32_t i = 0; i < elementCount; ++i) {
        if (i % batchSize == 0)
            sqlite3_exec(p.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying, which holds because
        // rows() outlives the statement.
        sqlite3_bind_blob(s, 1, r.bytes[size_t(i)].constData(), int(r.bytes[size_t(i)].size()), SQLITE_STATIC);
        sqlite3_step(s);
        // A statement that has been stepped takes no new bindings until it is reset.
        sqlite3_reset(s);
        if (i % batchSize == batchSize - 1)
            sqlite3_exec(p.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(s);
}

// Answers the id of the last element created.
int32_t engineCreate()
{
    int32_t id = 0;
    const Rows& r = rows();
    for (int32_t i = 0; i < elementCount; i += batchSize) {
        // One batch for each 10,000 elements, matching the transactions of plainCreate.
        Batch batch;
        for (int32_t j = i; j < i + batchSize; ++j) {
            const QByteArray& b = r.bytes[size_t(j)];
            ffCreateElBegin();
            xffOutS(b.constData(), int32_t(b.size()));
            ffCreateElEnd(id);
        }
        korva::bench::must(batch.commit(), "batch.commit");
    }
    return id;
}

struct Files {
    // Declared first because the two paths are initialized from it. The directory is deleted with
    // this object, so a Plain declared after it closes its file before that.
    QTemporaryDir dir;
    QString enginePath = dir.filePath(QStringLiteral("bench.korva"));
    QString plainPath = dir.filePath(QStringLiteral("plain.sqlite"));
};

void report(benchmark::State& state, double engine, double plain)
{
    // Hands the engine's time to the benchmark as the time of the iteration. The counters are
    // overwritten at each call; a ratio of 1.5 means the engine took half as long again as SQLite.
    state.SetIterationTime(engine);
    state.counters["sqlite_s"] = plain;
    state.counters["ratio"] = engine / plain;
}

void BM_CreateElements(benchmark::State& state)
{
    // Generates the data before the clock starts; otherwise the engine, which goes first, would
    // pay for it.
    rows();
    for (auto _ : state) {
        Files files;
        QString path = files.enginePath;
        ffCreate(path);
        auto start = Clock::now();
        const int32_t lastId = engineCreate();
        const double engine = seconds(start);
        ffClose();
        Plain plain(files.plainPath);
        start = Clock::now();
        plainCreate(plain);
        report(state, engine, seconds(start));
        // Both files start empty and number from 1, so the last id equals the count only if no
        // element is missing.
        if (lastId != elementCount || sqlite3_last_insert_rowid(plain.db) != elementCount) {
            state.SkipWithError("not every element was created");
            break;
        }
    }
}

void BM_ReadElementsById(benchmark::State& state)
{
    Files files;
    QString path = files.enginePath;
    ffCreate(path);
    engineCreate();
    Plain plain(files.plainPath);
    plainCreate(plain);
    sqlite3_stmt* s = plain.prepare("SELECT data FROM t WHERE id=?1");
    for (auto _ : state) {
        int64_t sum = 0;
        auto start = Clock::now();
        for (int32_t id = 1; id <= elementCount; ++id) {
            int32_t ok = 0, tag = 0, recordId = 0;
            ffReadElBegin(id, ok);
            ffIn4(tag);
            ffIn4(recordId);
            korva::bench::must(ffReadElEnd() == korva::engine::StreamError::None, "ffReadElEnd");
            // The engine's ids are added and SQLite's subtracted below, so equal reads end at
            // zero. The sum reaches 500,000,500,000, too much for 32 bits.
            sum += recordId;
        }
        const double engine = seconds(start);
        start = Clock::now();
        QByteArray buffer;
        for (int32_t id = 1; id <= elementCount; ++id) {
            sqlite3_bind_int(s, 1, id);
            sqlite3_step(s);
            buffer.resize(0);
            // Copied out because the blob's pointer is valid only until the statement is stepped
            // or reset.
            buffer.append(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
            int32_t recordId = 0;
            std::memcpy(&recordId, buffer.constData() + 4, 4);
            sum -= recordId;
            sqlite3_reset(s);
        }
        report(state, engine, seconds(start));
        if (sum != 0)
            state.SkipWithError("reads differ");
    }
    sqlite3_finalize(s);
    ffClose();
}

void BM_UpdateElements(benchmark::State& state)
{
    Files files;
    QString path = files.enginePath;
    ffCreate(path);
    engineCreate();
    Plain plain(files.plainPath);
    plainCreate(plain);
    sqlite3_stmt* s = plain.prepare("UPDATE t SET data=?2 WHERE id=?1");
    const Rows& r = rows();
    for (auto _ : state) {
        int64_t updated = 0, changed = 0;
        auto start = Clock::now();
        for (int32_t i = 0; i < elementCount; i += batchSize) {
            Batch batch;
            for (int32_t j = i; j < i + batchSize; ++j) {
                // Takes the bytes from the opposite end: element 1 gets those of row 1,000,000.
                // The count is even, so no element is rewritten with the bytes it was created
                // with.
                const QByteArray& b = r.bytes[size_t(elementCount - 1 - j)];
                ffUpdateElBegin();
                xffOutS(b.constData(), int32_t(b.size()));
                updated += ffUpdateElEnd(j + 1) ? 1 : 0;
            }
            korva::bench::must(batch.commit(), "batch.commit");
        }
        const double engine = seconds(start);
        start = Clock::now();
        for (int32_t j = 0; j < elementCount; ++j) {
            if (j % batchSize == 0)
                sqlite3_exec(plain.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            const QByteArray& b = r.bytes[size_t(elementCount - 1 - j)];
            sqlite3_bind_int(s, 1, j + 1);
            sqlite3_bind_blob(s, 2, b.constData(), int(b.size()), SQLITE_STATIC);
            sqlite3_step(s);
            sqlite3_reset(s);
            // Adds the rows changed by the latest UPDATE: 1 when the id exists, 0 when it does
            // not.
            changed += sqlite3_changes(plain.db);
            if (j % batchSize == batchSize - 1)
                sqlite3_exec(plain.db, "COMMIT", nullptr, nullptr, nullptr);
        }
        report(state, engine, seconds(start));
        if (updated != elementCount || changed != elementCount) {
            state.SkipWithError("not every element was updated");
            break;
        }
    }
    sqlite3_finalize(s);
    ffClose();
}

// The engine sorts record elements by two keys; SQLite sorts a table holding the same two
// values as columns, by the same rules (text without case, number by value, ties by id text).
void BM_SortRecordsOnTwoKeys(benchmark::State& state)
{
    Files files;
    QString path = files.enginePath;
    ffCreate(path);
    engineCreate();
    Plain plain(files.plainPath);
    const Rows& r = rows();
    {
        // Loading the table is not timed; a single transaction spares a commit for each row.
        sqlite3_exec(plain.db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = plain.prepare("INSERT INTO r VALUES(?1, ?2, ?3)");
        for (int32_t i = 0; i < elementCount; ++i) {
            sqlite3_bind_int(s, 1, i + 1);
            sqlite3_bind_text(s, 2, r.names[size_t(i)].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(s, 3, std::stod(r.numbers[size_t(i)]));
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(plain.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    std::vector<int32_t> ids(elementCount), order(elementCount + 1);
    for (int32_t i = 0; i < elementCount; ++i)
        ids[size_t(i)] = i + 1;
    // Ties are broken by the id as text, where "10" comes before "9".
    sqlite3_stmt* s = plain.prepare("SELECT id FROM r ORDER BY lower(name), number DESC, CAST(id AS TEXT)");
    for (auto _ : state) {
        auto start = Clock::now();
        int32_t count = elementCount;
        ffSortRecs(QStringLiteral("5;2;10;2;0;11;1;1;"), ids.data(), count, order.data());
        const double engine = seconds(start);
        start = Clock::now();
        int32_t rank = 0, differ = 0;
        // The order array is read as zero-based positions in ids, so ids[order[0]] is the first
        // record sorted. Fetching the rows and comparing them both count in SQLite's time.
        while (sqlite3_step(s) == SQLITE_ROW)
            differ += sqlite3_column_int(s, 0) != ids[size_t(order[size_t(rank++)])] ? 1 : 0;
        sqlite3_reset(s);
        report(state, engine, seconds(start));
        // The rank check catches a result that ended early, whose rows could all have matched.
        if (rank != elementCount || differ != 0) {
            state.SkipWithError("the orders differ");
            break;
        }
    }
    sqlite3_finalize(s);
    ffClose();
}

// With manual time the benchmark takes what report() sets, so the setup inside the loop is left
// out. One iteration means the counters describe a single pass.
BENCHMARK(BM_CreateElements)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadElementsById)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateElements)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortRecordsOnTwoKeys)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
