// 100,000 rows of a SQLite table imported by the exchange window into a folder of a new
// database: reading the rows, building and normalising each record (a text, a number and a
// date field), writing it, and the folder written once at the end.
#include "BenchForms.h"
#include "BenchImport.h"
#include "BenchProgram.h"

#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int32_t rowCount = 100000;
constexpr int32_t targetFolderId = 4;
constexpr int32_t benchFormId = 950;

// The outside table: a name, a quantity and a date in each row.
QString makeOutsideFile()
{
    const QString file = bench::workFolder().filePath(QStringLiteral("rows.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE stock (name TEXT, qty REAL, born TEXT)"));
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO stock VALUES (?, ?, ?)"));
        for (int32_t i = 0; i < rowCount; ++i) {
            query.bindValue(0, QStringLiteral("Item %1").arg(i));
            query.bindValue(1, i * 0.25);
            query.bindValue(2, QStringLiteral("2024-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            query.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return file;
}

void BM_ImportRowsFromSqlite(benchmark::State& state)
{
    const QString outside = makeOutsideFile();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString path = bench::workFolder().filePath(QStringLiteral("import%1.korva").arg(run++));
        neCreateDatabase(path);
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        bench::addTextForm(benchFormId, QStringLiteral("Stock"), { { 1, "Name", "1" }, { 2, "Qty", "5" }, { 3, "Born", "3" } });
        ImForm& window = bench::importWindow(outside, targetFolderId);
        state.ResumeTiming();
        window.ImEx();
        state.PauseTiming();
        window.CloseExtDB();
        bench::closeFilledDatabase(state, targetFolderId, rowCount);
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(rowCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportRowsFromSqlite)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
