// Selecting records by three conditions through the engine's record query, beside the same
// selection as a plain SQL query over an equivalent SQLite table, in one run: the engine's time
// over SQLite's is reported as "ratio".
#include "common/CompiledRules.h"
#include "platform/engine/Engine.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace korva;
using namespace korva::engine;
using Clock = std::chrono::steady_clock;

constexpr int32_t recordCount = 1000000;
constexpr int32_t firstRecordId = 6; // a new file gives 1 to 5 to the head, the forms and folders
constexpr int32_t form = 1;
constexpr int32_t folder = 4;
constexpr int32_t numberField = 11, textField = 12, dateField = 13;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct Row {
    std::string number, text, date;
};

std::vector<Row> makeRows()
{
    std::mt19937 random(11);
    const char* words[] = {"apple", "banana", "berry", "cherry", "Bramble", "date", "elder", "fig"};
    std::vector<Row> rows(recordCount);
    for (Row& r : rows) {
        r.number = std::to_string(random() % 1000) + "." + std::to_string(random() % 10);
        r.text = std::string(words[random() % 8]) + std::to_string(random() % 100);
        char date[11];
        std::snprintf(date, sizeof date, "%04u-%02u-%02u", unsigned(2023 + random() % 3), unsigned(1 + random() % 12),
            unsigned(1 + random() % 28));
        r.date = date;
    }
    return rows;
}

// A record element: tag, id, form, folder, the value count, field ids, end offsets, values.
QByteArray recordBytes(int32_t id, const Row& r)
{
    QByteArray out;
    auto put32 = [&](int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    put32(0x30000003);
    put32(id);
    put32(form);
    put32(folder);
    const int16_t count = 3;
    out.append(reinterpret_cast<const char*>(&count), 2);
    put32(numberField);
    put32(textField);
    put32(dateField);
    put32(int32_t(r.number.size()));
    put32(int32_t(r.number.size() + r.text.size()));
    put32(int32_t(r.number.size() + r.text.size() + r.date.size()));
    out.append(r.number.data(), qsizetype(r.number.size()));
    out.append(r.text.data(), qsizetype(r.text.size()));
    out.append(r.date.data(), qsizetype(r.date.size()));
    return out;
}

void writeEngineFile(QString path, const std::vector<Row>& rows)
{
    ffCreate(path);
    for (int i = 0; i < 5; ++i) {
        ffCreateElBegin();
        int32_t id = 0;
        ffCreateElEnd(id);
    }
    Batch batch;
    for (int32_t i = 0; i < recordCount; ++i) {
        const QByteArray bytes = recordBytes(firstRecordId + i, rows[size_t(i)]);
        ffCreateElBegin();
        xffOutS(bytes.constData(), int32_t(bytes.size()));
        int32_t id = 0;
        ffCreateElEnd(id);
    }
    batch.commit();
}

// The plain table, typed columns, opened with the same settings as the engine's file.
sqlite3* writePlainTable(const QString& path, const std::vector<Row>& rows)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db,
        "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL;"
        "PRAGMA cache_size=-16384; PRAGMA mmap_size=1073741824;"
        "CREATE TABLE records(id INTEGER PRIMARY KEY, form INTEGER, folder INTEGER, number REAL, text TEXT, date TEXT);"
        "BEGIN",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records VALUES(?1, ?2, ?3, ?4, ?5, ?6)", -1, &insert, nullptr);
    for (int32_t i = 0; i < recordCount; ++i) {
        const Row& r = rows[size_t(i)];
        sqlite3_bind_int(insert, 1, firstRecordId + i);
        sqlite3_bind_int(insert, 2, form);
        sqlite3_bind_int(insert, 3, folder);
        sqlite3_bind_double(insert, 4, std::stod(r.number));
        sqlite3_bind_text(insert, 5, r.text.c_str(), int(r.text.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, r.date.c_str(), int(r.date.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return db;
}

CompiledCondition comparison(int32_t field, int16_t op, int16_t compareKind, int16_t constantKind, const char* constant)
{
    CompiledCondition c;
    c.OperandKind = {operandField, constantKind};
    c.OperandField = {field, 0};
    c.OperandText = {QString(), QString::fromLatin1(constant)};
    c.Operator = op;
    c.CompareKind = compareKind;
    c.EngineCapable = true;
    return c;
}

// number > 500 And text starts with "b" And date < "2024-06-01"
CompiledRuleSet threeRules()
{
    CompiledRuleSet rules;
    rules.FormIndex = 0;
    rules.Ready = true;
    rules.Groups.resize(1);
    rules.Groups[0].Members = {comparison(numberField, opGreater, compareNumeric, operandNumber, "500"),
        comparison(textField, opStartsWith, compareText, operandText, "b"),
        comparison(dateField, opLess, compareText, operandText, "2024-06-01")};
    return rules;
}

void BM_SelectThreeRulesFromAMillionRecords(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::vector<Row> rows = makeRows();
    writeEngineFile(dir.filePath(QStringLiteral("select.korva")), rows);
    sqlite3* plain = writePlainTable(dir.filePath(QStringLiteral("plain.sqlite")), rows);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(plain,
        "SELECT id FROM records WHERE folder=?1 AND form=?2 AND number > 500 AND text LIKE 'b%' AND date < '2024-06-01'"
        " ORDER BY id",
        -1, &select, nullptr);

    const CompiledRuleSet rules = threeRules();
    RecordQuery query;
    query.formId = form;
    query.rules = &rules;
    for (int32_t i = 0; i < recordCount; ++i)
        query.candidates.push_back(firstRecordId + i);

    for (auto _ : state) {
        std::vector<int32_t> hits;
        auto start = Clock::now();
        ffQuery(query, hits);
        const double engineTime = seconds(start);

        start = Clock::now();
        sqlite3_bind_int(select, 1, folder);
        sqlite3_bind_int(select, 2, form);
        std::vector<int32_t> plainHits;
        while (sqlite3_step(select) == SQLITE_ROW)
            plainHits.push_back(sqlite3_column_int(select, 0));
        sqlite3_reset(select);
        const double plainTime = seconds(start);

        state.SetIterationTime(engineTime);
        state.counters["sqlite_s"] = plainTime;
        state.counters["ratio"] = engineTime / plainTime;
        state.counters["hits"] = double(hits.size());
        if (hits != plainHits)
            state.SkipWithError("the engine and SQLite selected different records");
    }
    sqlite3_finalize(select);
    sqlite3_close_v2(plain);
    ffClose();
}

} // namespace

BENCHMARK(BM_SelectThreeRulesFromAMillionRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
