// Showing a folder of 100,000 records in the main window: the folder read, its ids put into the
// record grid, the first record made current and the first screen of rows drawn with their cells.
#include "MainWindowBench.h"
#include "StockDatabase.h"

#include "folderview/FolderShow.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "shell/Log.h"
#include "store/ClearCaches.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int32_t recordCount = 100000;
constexpr int32_t itemField = bench::stockItemField;

void showBigFolder(benchmark::State& state, bool fromFile)
{
    const bench::StockDatabase& db = bench::stockDatabase(recordCount);
    MainForm& window = MainForm::load();
    grid::Grid& grid = *window.MainGrid;
    for (auto _ : state) {
        state.PauseTiming();
        frSetRoot(db.small, 0, false);
        if (fromFile)
            neClearCaches();
        QApplication::processEvents();
        state.ResumeTiming();
        frSetRoot(db.big, 0, false);
        // The first screen of rows, cells filled, as the user sees it.
        benchmark::DoNotOptimize(grid.grab());
    }
    const int itemColumn = grid.columnNumber(QString::number(itemField));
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
    resetLog();
}

// The folder read from the file.
void BM_ShowFolderFromFile(benchmark::State& state) { showBigFolder(state, true); }
// The folder in the cache, as when the user comes back to it.
void BM_ShowFolderCached(benchmark::State& state) { showBigFolder(state, false); }

BENCHMARK(BM_ShowFolderFromFile)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFolderCached)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
