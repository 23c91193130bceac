// Scrolling the main window's list of a folder of 100,000 records a page at a time, 1,000 pages
// down from the top: each page scrolled, the rows that come into view filled from their records
// and drawn. Once by the scroll bar, as the wheel and the bar do; once by Page Down, which also
// moves the current row and shows its record in the form.
#include "MainWindowBench.h"
#include "StockDatabase.h"

#include "base/Log.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "store/ClearCaches.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int32_t recordCount = 100000;
constexpr int pages = 1000;

// The folder shown afresh from the file, the list at its top.
grid::Grid& showFolderAtTop(benchmark::State& state)
{
    state.PauseTiming();
    const bench::StockDatabase& db = bench::stockDatabase({recordCount});
    MainForm& window = MainForm::load();
    lstUpdateList(); // the tree holds every folder, as after opening the database
    frSetRoot(db.small, 0, false);
    neClearCaches();
    frSetRoot(db.big.at(recordCount), 0, false);
    grid::Grid& grid = *window.MainGrid;
    grid.moveFirst();
    grid.setFocus();
    grid.viewport()->repaint();
    QApplication::processEvents();
    state.ResumeTiming();
    return grid;
}

// The first cell of the last row in view holds its record's text: the rows were filled.
void checkFilled(benchmark::State& state, const grid::Grid& grid)
{
    const int column = grid.columnNumber(QString::number(bench::stockItemField));
    const int last = grid.rowAtPosition(grid.lastVisiblePosition());
    if (column == 0 || grid.cellText(last, column).isEmpty())
        state.SkipWithError("the rows in view were not filled");
    state.counters["rows a page"] = double(grid.lastVisiblePosition() - grid.firstVisiblePosition() + 1);
    state.counters["last row in view"] = double(grid.lastVisiblePosition());
}

// Runs the page step a thousand times over the list shown afresh, then checks the rows in view.
template <class PageStep> void scrollPages(benchmark::State& state, PageStep pageStep)
{
    for (auto _ : state) {
        grid::Grid& grid = showFolderAtTop(state);
        for (int page = 0; page < pages; ++page) {
            pageStep(grid);
            grid.viewport()->repaint();
        }
        state.PauseTiming();
        checkFilled(state, grid);
        state.ResumeTiming();
    }
    state.counters["time a page"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate
            | benchmark::Counter::kInvert);
    resetLog();
}

void BM_ScrollPagesByBar(benchmark::State& state)
{
    scrollPages(state, [](grid::Grid& grid) {
        QScrollBar* bar = grid.verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep());
    });
}

void BM_ScrollPagesByPageDown(benchmark::State& state)
{
    scrollPages(state, [](grid::Grid& grid) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&grid, &release);
    });
}

BENCHMARK(BM_ScrollPagesByBar)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPagesByPageDown)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
