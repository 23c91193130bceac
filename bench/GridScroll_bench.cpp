// Scrolling the main window's list of a folder of 100,000 records a page at a time, 1,000 pages
// down from the top: each page scrolled, the rows that come into view filled from their records
// and drawn. Once by the scroll bar, as the wheel and the bar do; once by Page Down, which also
// moves the current row and shows its record in the form.
//
// Beside each, in the same run, a QTableView of the same size over a model of the same 100,000
// rows (the same two texts, made as asked) is scrolled the same 1,000 pages the same way: "ratio"
// is our time per row shown over the table view's, both as the process's CPU time, so that a busy
// machine's waits count on neither side.
#include "MainWindowBench.h"
#include "StockDatabase.h"

#include "base/Log.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "store/ClearCaches.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

using namespace korva;

constexpr int32_t recordCount = 100000;
constexpr int pages = 1000;

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The reference's rows: the texts of the stock records, made when the view asks for them.
class StockModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : recordCount; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return index.column() == 0 ? QStringLiteral("Item %1").arg(index.row()) : QString::number(index.row() % 500);
    }
};

struct Reference {
    StockModel model;
    QTableView view;
    Reference() { view.setModel(&model); }
};

// The reference view, the size of our list, at its top.
QTableView& tableViewAtTop(const grid::Grid& grid)
{
    static Reference reference;
    QTableView& view = reference.view;
    view.resize(grid.size());
    view.show();
    view.scrollToTop();
    view.setCurrentIndex(reference.model.index(0, 0));
    view.setFocus();
    view.viewport()->repaint();
    QApplication::processEvents();
    return view;
}

int tableViewRowsAPage(const QTableView& view)
{
    const int first = view.rowAt(0);
    const int last = view.rowAt(view.viewport()->height() - 1);
    return (last < 0 ? view.model()->rowCount() - 1 : last) - first + 1;
}

void pageByBar(QAbstractScrollArea& area)
{
    QScrollBar* bar = area.verticalScrollBar();
    bar->setValue(bar->value() + bar->pageStep());
}

void pageByKey(QWidget& widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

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

// Runs the page step a thousand times over the list shown afresh, then checks the rows in view;
// then the same pages of the reference view, untimed by the benchmark but timed for the ratio.
template <class PageStep> void scrollPages(benchmark::State& state, PageStep pageStep)
{
    double ours = 0;
    double reference = 0;
    int oursPerPage = 0;
    int referencePerPage = 0;
    for (auto _ : state) {
        grid::Grid& grid = showFolderAtTop(state);
        double start = processSeconds();
        for (int page = 0; page < pages; ++page) {
            pageStep(grid);
            grid.viewport()->repaint();
        }
        ours += processSeconds() - start;
        state.PauseTiming();
        checkFilled(state, grid);
        oursPerPage = grid.lastVisiblePosition() - grid.firstVisiblePosition() + 1;
        QTableView& view = tableViewAtTop(grid);
        start = processSeconds();
        for (int page = 0; page < pages; ++page) {
            pageStep(view);
            view.viewport()->repaint();
        }
        reference += processSeconds() - start;
        referencePerPage = tableViewRowsAPage(view);
        view.hide();
        state.ResumeTiming();
    }
    state.counters["time a page"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate
            | benchmark::Counter::kInvert);
    state.counters["qtableview rows a page"] = double(referencePerPage);
    state.counters["qtableview_ms a page"] = reference / double(state.iterations()) / pages * 1e3;
    state.counters["ratio"] = (ours / double(oursPerPage)) / (reference / double(referencePerPage));
    resetLog();
}

void BM_ScrollPagesByBar(benchmark::State& state)
{
    scrollPages(state, pageByBar);
}

void BM_ScrollPagesByPageDown(benchmark::State& state)
{
    scrollPages(state, pageByKey);
}

BENCHMARK(BM_ScrollPagesByBar)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPagesByPageDown)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
