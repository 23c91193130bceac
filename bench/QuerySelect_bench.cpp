// A saved query of three rules over many records, run as the user runs it: the first run in a
// fresh program, then the same query again, beside the same selection as a plain SQL WHERE over
// an equivalent SQLite table. The arguments are the records and the folders holding them: one
// folder of 100,000 or of a million, or a million in 10,000 folders (100 groups of 100 folders
// of 100 records under the query's folder, which it searches with its sub-folders).
//
// The database is written once for each pair through the store (one form of a number, a text
// and a date, the records, the saved query "Three rules"), and the plain table beside it.
// Each iteration starts this program again ("--query-run database table"): a new process opens
// the database as the program opens one, runs the saved query twice and the SQL select twice,
// and prints the four times. Counters: "first_s" and "repeat_s" the query's runs, "where_s" and
// "where_repeat_s" the SQL select's; "first_vs_repeat" the query's first run over its repeat,
// "first_vs_where" over the select's first run in the same fresh process, "repeat_vs_where" the
// repeats' ratio.
#include "BenchWriter.h"

#include "actions/ScriptVars.h"
#include "base/ProgramGlobals.h"
#include "common/CompiledRules.h"
#include "query/SavedQueryRecords.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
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
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace korva;
using Clock = std::chrono::steady_clock;

constexpr int32_t rowsPerWrite = 50000;
constexpr int32_t foldersPerGroup = 100;
constexpr const char* toolName = "bench_query_select";
const QString queryName = QStringLiteral("Three rules");

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct Row {
    std::string number, text, date;
};

std::vector<Row> makeRows(int32_t recordCount)
{
    std::mt19937 random(11);
    const char* words[] = {"apple", "banana", "berry", "cherry", "Bramble", "date", "elder", "fig"};
    std::vector<Row> rows(size_t(recordCount), Row{});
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

bool addRows(int32_t folder, int32_t formId, const std::vector<Row>& rows, size_t first, size_t end)
{
    for (; first < end; first += rowsPerWrite) {
        std::vector<QStringList> part;
        for (size_t i = first; i < std::min(end, first + rowsPerWrite); ++i)
            part.push_back({ QString::fromStdString(rows[i].number), QString::fromStdString(rows[i].text),
                QString::fromStdString(rows[i].date) });
        if (!tools::addRecords(folder, formId, part))
            return false;
    }
    return true;
}

// The rows in equal parts over that many folders below the folder (in groups of 100), or in the
// folder itself when there is one.
bool addRowsInFolders(int32_t folder, int32_t formId, const std::vector<Row>& rows, int32_t folders)
{
    if (folders == 1)
        return addRows(folder, formId, rows, 0, rows.size());
    const size_t each = rows.size() / size_t(folders);
    int32_t group = 0;
    for (int32_t f = 0; f < folders; ++f) {
        if (f % foldersPerGroup == 0)
            group = tools::addFolder(folder, QStringLiteral("Group %1").arg(f / foldersPerGroup + 1));
        const int32_t shelf = tools::addFolder(group, QStringLiteral("Shelf %1").arg(f + 1));
        const size_t first = size_t(f) * each;
        if (group <= 0 || shelf <= 0 || !addRows(shelf, formId, rows, first, f + 1 == folders ? rows.size() : first + each))
            return false;
    }
    return true;
}

// number > 500 And text starts with "b" And date before 2024-06-01.
bool fillDatabase(const std::vector<Row>& rows, int32_t folders)
{
    const tools::RecordTypeSpec reading { "Reading",
        { { "Number", tools::FieldKind::Number }, { "Text", tools::FieldKind::Text },
            { "Date", tools::FieldKind::Date } } };
    const std::vector<int32_t> forms = tools::defineRecordTypes({ reading });
    if (forms.empty())
        return false;
    const int32_t fields[]
        = { bench::formFieldId(forms[0], "Number"), bench::formFieldId(forms[0], "Text"), bench::formFieldId(forms[0], "Date") };
    const int32_t folder = tools::addFolder(mainFolderId, QStringLiteral("Readings"));
    if (std::count(std::begin(fields), std::end(fields), 0) > 0 || folder <= 0
        || !addRowsInFolders(folder, forms[0], rows, folders))
        return false;
    return tools::addSavedQuery(forms[0], queryName, folder,
               {bench::queryRule(fields[0], opGreater, "500"), bench::queryRule(fields[1], opStartsWith, "b"),
                   bench::queryRule(fields[2], opLess, "2024-06-01")})
        > 0;
}

// The plain table: the columns of a record element, typed, opened with the engine file's
// settings.
void writePlainTable(const QString& path, const std::vector<Row>& rows)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db,
        "PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE records(id INTEGER PRIMARY KEY, form INTEGER, folder INTEGER, number REAL, text TEXT, date TEXT);"
        "BEGIN",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records(form, folder, number, text, date) VALUES(1, 1, ?1, ?2, ?3)",
        -1, &insert, nullptr);
    for (const Row& r : rows) {
        sqlite3_bind_double(insert, 1, std::stod(r.number));
        sqlite3_bind_text(insert, 2, r.text.c_str(), int(r.text.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, r.date.c_str(), int(r.date.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

// The child: the program freshly started, the database opened as the program opens one.
int runQueryTwice(const QString& database, const QString& table)
{
    if (!tools::prepareProgram(toolName) || !neOpenDb(database, true) || gDbClosed != 0) {
        std::fprintf(stderr, "%s: cannot open %s\n", toolName, qPrintable(database));
        return 1;
    }
    const int32_t index = qeFindSavedQuery(savedQueryIdByName(queryName));
    if (index < 0)
        return 1;
    const RecordData context;
    const VarStore vars;
    double runs[2] = {};
    size_t hits[2] = {};
    for (int run = 0; run < 2; ++run) {
        QueryRecords result;
        const auto start = Clock::now();
        if (!selectSavedQuery(
                gDatabase.head.SavedQueries[size_t(index)], context, {}, false, true, vars, result))
            return 1;
        runs[run] = seconds(start);
        hits[run] = result.ids.size();
    }

    sqlite3* plain = nullptr;
    sqlite3_open_v2(QFile::encodeName(table).constData(), &plain, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(plain, "PRAGMA cache_size=-16384; PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
    double selects[2] = {};
    size_t plainHits = 0;
    for (double& select : selects) {
        const auto start = Clock::now();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(plain,
            "SELECT id FROM records WHERE folder=1 AND form=1 AND number > 500 AND text LIKE 'b%' AND date < "
            "'2024-06-01'"
            " ORDER BY id",
            -1, &statement, nullptr);
        std::vector<int32_t> ids;
        while (sqlite3_step(statement) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
        select = seconds(start);
        plainHits = ids.size();
    }
    sqlite3_close_v2(plain);
    if (!neCloseDb()) // the next run finds the file closed
        return 1;
    std::printf("%.6f %.6f %.6f %.6f %zu %zu %zu\n", runs[0], runs[1], selects[0], selects[1], hits[0],
        hits[1], plainHits);
    return 0;
}

// The files of that many records in that many folders, written at the first call.
const bench::SideBySideFiles& files(int32_t recordCount, int32_t folders)
{
    static std::map<std::pair<int32_t, int32_t>, bench::SideBySideFiles> written;
    bench::SideBySideFiles& f = written[{recordCount, folders}];
    if (f.database.isEmpty()) {
        const std::vector<Row> rows = makeRows(recordCount);
        f.database = f.dir.filePath(QStringLiteral("query.korva"));
        f.table = f.dir.filePath(QStringLiteral("plain.sqlite"));
        f.written = tools::writeDatabase(toolName, f.database, [&rows, folders] { return fillDatabase(rows, folders); });
        writePlainTable(f.table, rows);
    }
    return f;
}

void BM_SavedQuery(benchmark::State& state)
{
    const bench::SideBySideFiles& f = files(int32_t(state.range(0)), int32_t(state.range(1)));
    if (!f.written) {
        state.SkipWithError("the database could not be written");
        return;
    }
    double first = 0, repeat = 0, where = 0, whereRepeat = 0;
    for (auto _ : state) {
        const QStringList figures = bench::childFigures({QStringLiteral("--query-run"), f.database, f.table});
        if (figures.isEmpty()) {
            state.SkipWithError("the query run failed");
            return;
        }
        if (figures.size() != 7 || figures[4] != figures[5] || figures[4] != figures[6]) {
            state.SkipWithError("the runs and SQLite selected different records");
            return;
        }
        first += figures[0].toDouble();
        repeat += figures[1].toDouble();
        where += figures[2].toDouble();
        whereRepeat += figures[3].toDouble();
        state.SetIterationTime(figures[0].toDouble());
        state.counters["hits"] = figures[4].toDouble();
    }
    const auto n = double(state.iterations());
    state.counters["first_s"] = first / n;
    state.counters["repeat_s"] = repeat / n;
    state.counters["where_s"] = where / n;
    state.counters["where_repeat_s"] = whereRepeat / n;
    state.counters["first_vs_repeat"] = first / repeat;
    state.counters["first_vs_where"] = first / where;
    state.counters["repeat_vs_where"] = repeat / whereRepeat;
}

BENCHMARK(BM_SavedQuery)
    ->ArgNames({"records", "folders"})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({1000000, 10000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithWriter(argc, argv, toolName, [&]() -> std::optional<int> {
        if (argc == 4 && std::strcmp(argv[1], "--query-run") == 0)
            return runQueryTwice(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        return std::nullopt;
    });
}
