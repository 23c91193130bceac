// The memory of a database of a million records of eight fields, as peak resident size of a
// process of its own for each side. The program's side: the database opened as the program
// opens one, every record read through the store ("held_MB" what the process holds after the
// read, "read_peak_MiB" its peak so far), then a saved query of two rules (the selection) and
// every record sorted on two keys by the engine ("peak_MiB" the peak of the three steps). SQLite's side, on a
// plain table of the same rows and the engine's settings: every row read, the same selection as
// WHERE, the same sort as ORDER BY ("sqlite_peak_MiB"). "ratio" is the program's peak over
// SQLite's; "held_vs_goal" what the read holds over the 150 MB it may hold.
#include "BenchMemory.h"
#include "BenchWriter.h"
#include "PlainSqlite.h"

#include "actions/ScriptVars.h"
#include "base/ProgramGlobals.h"
#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "query/SavedQueryRecords.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/HeadStream.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSort.h"
#include "store/RuleSets.h"
#include "store/ValueType.h"
#include "tools/DatabaseWriter.h"
#include "tools/ExampleDatabases.h"
#include "tools/ExampleViews.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace korva;

constexpr int32_t recordCount = 1000000;
constexpr int32_t rowsPerWrite = 50000;
constexpr int fieldCount = 8;
constexpr double heldGoalBytes = 150e6;
constexpr const char* toolName = "bench_store_memory";
const QString queryName = QStringLiteral("Two rules");

// The eight values of row n: a number, a name, a date and five texts.
QStringList rowValues(int32_t n)
{
    const uint32_t h = uint32_t(n) * 2654435761u;
    const char* words[] = {"apple", "banana", "berry", "cherry", "Bramble", "date", "elder", "fig"};
    return {QString::number(h % 1000) + QStringLiteral(".") + QString::number(h % 7),
        QString::fromLatin1(words[h % 8]) + QString::number((h >> 8) % 100),
        QStringLiteral("%1-%2-%3").arg(2023 + h % 3).arg(1 + (h >> 4) % 12, 2, 10, QChar(u'0')).arg(1 + (h >> 9) % 28, 2, 10, QChar(u'0')),
        QStringLiteral("Item %1 of the store").arg(n), QStringLiteral("Shelf %1").arg(h % 4000),
        QStringLiteral("Supplier %1").arg((h >> 3) % 900), QStringLiteral("Note %1").arg(n % 9999),
        QStringLiteral("Code %1").arg(h % 100000)};
}

const char* const fieldNames[fieldCount] = {"Number", "Name", "Date", "Item", "Shelf", "Supplier", "Note", "Code"};

// One folder of the rows and the saved query "number > 500 And name starts with b".
bool fillDatabase()
{
    tools::RecordTypeSpec stock{"Stock", {}};
    for (int f = 0; f < fieldCount; ++f)
        stock.fields.push_back({fieldNames[f], f == 0 ? tools::FieldKind::Number
                                   : f == 2     ? tools::FieldKind::Date
                                                : tools::FieldKind::Text});
    const std::vector<int32_t> forms = tools::defineRecordTypes({stock});
    const int32_t folder = tools::addFolder(mainFolderId, QStringLiteral("Stock"));
    if (forms.empty() || folder <= 0 || bench::formFieldId(forms[0], "Number") == 0 || bench::formFieldId(forms[0], "Name") == 0)
        return false;
    for (int32_t first = 0; first < recordCount; first += rowsPerWrite) {
        std::vector<QStringList> part;
        for (int32_t n = first; n < std::min(recordCount, first + rowsPerWrite); ++n)
            part.push_back(rowValues(n));
        if (!tools::addRecords(folder, forms[0], part))
            return false;
    }
    return tools::addSavedQuery(forms[0], queryName, folder,
               {bench::queryRule(bench::formFieldId(forms[0], "Number"), opGreater, "500"), bench::queryRule(bench::formFieldId(forms[0], "Name"), opStartsWith, "b")})
        > 0;
}

void writePlainTable(const QString& path)
{
    sqlite3* db = bench::openPlainSqlite(path,
        "CREATE TABLE records(id INTEGER PRIMARY KEY, number REAL, name TEXT, date TEXT, item TEXT, shelf TEXT,"
        " supplier TEXT, note TEXT, code TEXT)");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records(number, name, date, item, shelf, supplier, note, code)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", -1, &insert, nullptr);
    for (int32_t n = 0; n < recordCount; ++n) {
        const QStringList values = rowValues(n);
        sqlite3_bind_double(insert, 1, values[0].toDouble());
        for (int f = 1; f < fieldCount; ++f) {
            const QByteArray text = values[f].toUtf8();
            sqlite3_bind_text(insert, f + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

// The peak since the process started its program: VmHWM, which a new program starts afresh (the
// peak getrusage answers would keep the benchmark's own, which the child had at its start).
double peakBytes() { return bench::residentBytes("VmHWM:"); }

// The program's side, in a fresh process: prints what the read holds, the peaks after the read
// and after all three steps, the records read and selected, whether the sort ordered them all,
// and the peak after the selection.
int runProgramSide(const QString& database)
{
    if (!tools::prepareProgram(toolName) || !neOpenDb(database, true) || gDbClosed != 0)
        return 1;
    const double before = bench::residentBytes("VmRSS:");
    const int32_t index = qeFindSavedQuery(savedQueryIdByName(queryName));
    if (index < 0)
        return 1;
    const SavedQuery query = gDatabase.head.SavedQueries[size_t(index)];
    FolderInfo folder;
    neLoadRoot(int32_t(ParGetNum(query.Params, QStringLiteral("folder"))), folder, false);
    const auto count = std::clamp<std::ptrdiff_t>(folder.RecordCount, 0, std::ssize(folder.RecordIds));
    int64_t read = 0;
    {
        RecordData record;
        for (std::ptrdiff_t i = 0; i < count; ++i)
            read += neLoadQeRec(folder.RecordIds[size_t(i)], record, false, false) ? 1 : 0;
    }
    const double held = bench::residentBytes("VmRSS:") - before;
    const double readPeak = peakBytes();
    // The folder's own list is sorted, as a folder view sorts it: SQLite's side holds no copy either.
    const int32_t* const ids = folder.RecordIds.data();
    const auto rows = int32_t(count);

    QueryRecords selected;
    if (!selectSavedQuery(query, RecordData{}, {}, false, true, VarStore{}, selected))
        return 1;
    const double selectPeak = peakBytes();
    // A folder's sort of this many records is the engine's (neSortRecords sorts up to 200,000).
    SortSpec spec = neParseSortSpec(
        QStringLiteral("%1;%2;%3").arg(query.FormId).arg(bench::formFieldId(query.FormId, "Name")).arg(bench::formFieldId(query.FormId, "Number")));
    std::vector<int32_t> order(size_t(rows) + 1);
    int32_t sortedCount = rows;
    engine::ffSortRecs(engineSortText(spec), ids, sortedCount, order.data());
    const double peak = peakBytes();
    order.resize(size_t(rows));
    std::sort(order.begin(), order.end());
    const bool sorted = sortedCount == rows && rows > 0 && std::adjacent_find(order.begin(), order.end()) == order.end()
        && order.front() == 0 && order.back() == rows - 1;
    if (!neCloseDb())
        return 1;
    std::printf("%.0f %.0f %.0f %lld %d %d %.0f\n", held, readPeak, peak, static_cast<long long>(read), selected.count,
        sorted ? 1 : 0, selectPeak);
    return 0;
}

// SQLite's side, in a fresh process: prints its peak and the rows read and selected.
int runSqliteSide(const QString& table)
{
    sqlite3* db = bench::openPlainSqlite(table, "");
    int64_t read = 0, selected = 0, sorted = 0;
    const auto each = [db](const char* sql, const auto& row) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            row(statement);
        sqlite3_finalize(statement);
    };
    std::vector<std::string> values(fieldCount);
    each("SELECT * FROM records", [&](sqlite3_stmt* s) {
        for (int f = 0; f < fieldCount; ++f)
            values[size_t(f)] = reinterpret_cast<const char*>(sqlite3_column_text(s, f + 1));
        ++read;
    });
    std::vector<int32_t> ids;
    each("SELECT id FROM records WHERE number > 500 AND name LIKE 'b%'", [&](sqlite3_stmt* s) {
        ids.push_back(sqlite3_column_int(s, 0));
        ++selected;
    });
    std::vector<int32_t> order;
    each("SELECT id FROM records ORDER BY name, number", [&](sqlite3_stmt* s) {
        order.push_back(sqlite3_column_int(s, 0));
        ++sorted;
    });
    sqlite3_close_v2(db);
    std::printf("%.0f %lld %lld %lld\n", peakBytes(), static_cast<long long>(read), static_cast<long long>(selected),
        static_cast<long long>(sorted));
    return 0;
}

bench::SideBySideFiles& files()
{
    static bench::SideBySideFiles out = [] {
        bench::SideBySideFiles f;
        f.database = f.dir.filePath(QStringLiteral("memory.korva"));
        f.table = f.dir.filePath(QStringLiteral("plain.sqlite"));
        f.written = tools::writeDatabase(toolName, f.database, fillDatabase);
        writePlainTable(f.table);
        return f;
    }();
    return out;
}

void BM_MemoryOfAMillionRecords(benchmark::State& state)
{
    const bench::SideBySideFiles& f = files();
    if (!f.written) {
        state.SkipWithError("the database could not be written");
        return;
    }
    for (auto _ : state) {
        const QStringList ours = bench::childFigures({QStringLiteral("--program-side"), f.database});
        const QStringList plain = bench::childFigures({QStringLiteral("--sqlite-side"), f.table});
        if (ours.size() != 7 || plain.size() != 4) {
            state.SkipWithError("a side failed");
            return;
        }
        if (ours[3].toLongLong() != recordCount || plain[1].toLongLong() != recordCount || ours[4] != plain[2]
            || ours[5] != u"1" || plain[3].toLongLong() != recordCount) {
            state.SkipWithError("the sides read, selected or sorted different records");
            return;
        }
        const double mib = 1024.0 * 1024.0;
        state.counters["held_MB"] = ours[0].toDouble() / 1e6;
        state.counters["held_vs_goal"] = ours[0].toDouble() / heldGoalBytes;
        state.counters["read_peak_MiB"] = ours[1].toDouble() / mib;
        state.counters["select_peak_MiB"] = ours[6].toDouble() / mib;
        state.counters["peak_MiB"] = ours[2].toDouble() / mib;
        state.counters["sqlite_peak_MiB"] = plain[0].toDouble() / mib;
        state.counters["ratio"] = ours[2].toDouble() / plain[0].toDouble();
        state.counters["selected"] = ours[4].toDouble();
    }
}

BENCHMARK(BM_MemoryOfAMillionRecords)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // SQLite's side runs without the program: its peak is SQLite's own.
    if (argc == 3 && std::strcmp(argv[1], "--sqlite-side") == 0)
        return runSqliteSide(QString::fromLocal8Bit(argv[2]));
    return korva::bench::runWithWriter(argc, argv, toolName, [argc, argv]() -> std::optional<int> {
        if (argc == 3 && std::strcmp(argv[1], "--program-side") == 0)
            return runProgramSide(QString::fromLocal8Bit(argv[2]));
        return std::nullopt;
    });
}
