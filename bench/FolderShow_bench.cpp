// Showing a folder of 100,000 and one of 1,000,000 records in the main window: the folder read,
// its ids put into the record grid, the first record made current and the first screen of rows
// drawn with their cells. The grid's bytes a row tell what a row costs before it is seen.
#include "MainWindowBench.h"
#include "StockDatabase.h"

#include "base/Log.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "store/ClearCaches.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int32_t smallerFolder = 100000;
constexpr int32_t largerFolder = 1000000;

void showBigFolder(benchmark::State& state, bool fromFile)
{
    const bench::StockDatabase& db = bench::stockDatabase({smallerFolder, largerFolder});
    const auto recordCount = int32_t(state.range(0));
    const int32_t big = db.big.at(recordCount);
    MainForm& window = MainForm::load();
    grid::Grid& grid = *window.MainGrid;
    lstUpdateList(); // the tree holds every folder, as after opening the database
    for (auto _ : state) {
        state.PauseTiming();
        frSetRoot(db.small, 0, false);
        if (fromFile)
            neClearCaches();
        QApplication::processEvents();
        state.ResumeTiming();
        frSetRoot(big, 0, false);
        // The first screen of rows, cells filled, as the user sees it.
        benchmark::DoNotOptimize(grid.grab());
    }
    const int itemColumn = grid.columnNumber(QString::number(bench::stockItemField));
    if (grid.recordRowCount() != recordCount || itemColumn == 0
        || grid.cellText(grid.rowAtPosition(grid.lastVisiblePosition()), itemColumn).isEmpty())
        state.SkipWithError(QStringLiteral("the rows were not shown: %1 rows, column %2, %3 visible")
                                .arg(grid.recordRowCount())
                                .arg(itemColumn)
                                .arg(grid.lastVisiblePosition())
                                .toUtf8()
                                .constData());
    state.counters["rows"] = double(grid.recordRowCount());
    state.counters["rows drawn"] = double(grid.lastVisiblePosition() - grid.firstVisiblePosition() + 1);
    state.counters["bytes a row"] = double(grid.memoryBytes()) / double(grid.recordRowCount());
    resetLog();
}

// The folder read from the file.
void BM_ShowFolderFromFile(benchmark::State& state) { showBigFolder(state, true); }
// The folder in the cache, as when the user comes back to it.
void BM_ShowFolderCached(benchmark::State& state) { showBigFolder(state, false); }

BENCHMARK(BM_ShowFolderFromFile)->Arg(smallerFolder)->Arg(largerFolder)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFolderCached)->Arg(smallerFolder)->Arg(largerFolder)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
