// Grouping 100,000 records in a record grid: the list put into the grid with one grouping level
// of 50 groups and a sum in each group's footer, every record loaded once for its grouping and
// summary cells, the groups arranged and their texts computed.
#include "BenchElements.h"

#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "platform/grid/Grid.h"
#include "store/ClearCaches.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "tableview/GroupedRows.h"
#include "tableview/TableStyleApply.h"
#include "BenchMust.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;
using bench::makeFolder;
using bench::newElement;

constexpr int32_t recordCount = 100000;
constexpr int32_t groupCount = 50;
constexpr int32_t kindField = 11;
constexpr int32_t amountField = 12;

struct Database {
    QTemporaryDir dir;
    std::vector<int32_t> ids;
};

Database& database()
{
    static Database db = [] {
        Database out;
        QString path = out.dir.filePath(QStringLiteral("group.korva"));
        engine::ffCreate(path);
        bench::logInOnlyUser(QStringLiteral("Staff"), 2, QStringLiteral("Ann"));
        bench::defineTextForm(QStringLiteral("Stock"), {{kindField, "Kind"}, {amountField, "Amount"}});
        engine::Batch batch;
        newElement(); // the head
        newElement(); // the forms
        FolderInfo main = makeFolder(newElement(), -1, QStringLiteral("Main"));
        for (int32_t n = 0; n < recordCount; ++n)
            out.ids.push_back(bench::storeRecord(main.Id,
                {{kindField, QStringLiteral("Kind %1").arg(n % groupCount)}, {amountField, QString::number(n % 500)}}));
        korva::bench::must(neSaveRoot(main.Id, main, true), "neSaveRoot");
        korva::bench::must(batch.commit(), "batch.commit");
        gDbClosed = 0;
        return out;
    }();
    return db;
}

QString groupedStyle()
{
    QString style;
    for (const auto& [key, value] : { std::pair { "ts_form_id", "1" }, std::pair { "ts_col_n", "2" }, std::pair { "ts_col_id0", "11" },
             std::pair { "ts_col_id1", "12" }, std::pair { "ts_group_id0", "11" }, std::pair { "ts_grcalc0f0", "12" },
             std::pair { "ts_grcalc0o0", "0" }, std::pair { "ts_grcalc0t0", "Sum: " } })
        ParSet(style, QString::fromLatin1(key), QString::fromLatin1(value));
    return style;
}

void groupRecords(benchmark::State& state, bool fromFile)
{
    const Database& db = database();
    grid::Grid grid;
    grid.resize(1000, 700);
    grid.show();
    tsSet(nullptr, grid, groupedStyle());
    grid.setTag(groupedStyle()); // as the full tsSet leaves it
    for (auto _ : state) {
        state.PauseTiming();
        tsSetRecordRowsPlain(grid, {}, 0, false);
        if (fromFile)
            neClearCaches();
        state.ResumeTiming();
        tsSetRecordRowsPlain(grid, db.ids, recordCount, true);
        // The rows and group texts as the first screen shows them.
        benchmark::DoNotOptimize(grid.groupRowText(grid.rowAtPosition(1)));
        benchmark::DoNotOptimize(grid.grab());
    }
    const int footers = grid.rowCount() - recordCount - groupCount;
    if (grid.recordRowCount() != recordCount || footers != groupCount)
        state.SkipWithError(QStringLiteral("not grouped: %1 rows, %2 footers").arg(grid.rowCount()).arg(footers).toUtf8().constData());
    state.counters["records"] = double(grid.recordRowCount());
    state.counters["groups"] = double(groupCount);
    state.counters["grid KB"] = double(grid.memoryBytes()) / 1024.0;
    resetLog();
}

// Every record read from the file.
void BM_GroupRecordsFromFile(benchmark::State& state) { groupRecords(state, true); }
// The records in the cache, as when the same list is shown again.
void BM_GroupRecordsCached(benchmark::State& state) { groupRecords(state, false); }

BENCHMARK(BM_GroupRecordsFromFile)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupRecordsCached)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    suInitGlobals();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    resetLog();
    return 0;
}
