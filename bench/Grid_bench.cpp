// A grid of 2,000,000 record rows: set-up, scrolling page by page with lazy filling, memory.
#include "platform/grid/Grid.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace korva::grid;

namespace {

// Measures time and memory of a grid with two million rows: giving it ids, paging down while rows
// are filled on request, and grouping. All three benchmarks use the same nine columns and the same
// id filling. Column numbers start at 1, but data values are set by zero-based data row and
// column, so column c is data column c - 1. Memory is reported per row, from the grid's own count
// and, except for grouping, from the process's resident size as well.
constexpr int rowCount = 2'000'000;
constexpr int pages = 1000;

// Resident memory of the process in bytes.
long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages, hence the factor. If it cannot be
    // read the result is 0.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The layout of a record grid: id, loaded flag, dependency text, then the shown fields.
void addRecordColumns(Grid& grid)
{
    grid.setColumnDataType(grid.addColumn(QStringLiteral("-1")), DataType::Long);
    grid.setColumnDataType(grid.addColumn(QStringLiteral("-100")), DataType::Integer);
    grid.addColumn(QStringLiteral("-200"));
    // Hides the three bookkeeping columns; the six added next are columns 4 to 9, with keys "10"
    // to "15".
    for (int c = 1; c <= 3; ++c)
        grid.setColumnHidden(c, true);
    for (int c = 0; c < 6; ++c)
        grid.setColumnWidth(grid.addColumn(QString::number(10 + c), QStringLiteral("Field %1").arg(c)), 1800);
}

// Gives the grid its rows as a record grid is given a folder: one id and a not-loaded flag each.
void fillIds(Grid& grid)
{
    grid.setRowCount(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        // Data row i gets id 1000 + i, and its flag starts at 0, not loaded.
        grid.setDataValue(i, 0, 1000 + i);
        grid.setDataValue(i, 1, 0);
    }
}

void BM_SetUp(benchmark::State& state)
{
    for (auto _ : state) {
        // Read before the grid exists, so its own size is included. Memory freed by an earlier
        // iteration may be reused, which can make a later difference smaller.
        const long before = residentBytes();
        Grid grid;
        addRecordColumns(grid);
        fillIds(grid);
        if (grid.rowCount() != rowCount) {
            state.SkipWithError("rows are missing");
            break;
        }
        state.counters["grid_bytes_per_row"] = double(grid.memoryBytes()) / rowCount;
        state.counters["rss_bytes_per_row"] = double(residentBytes() - before) / rowCount;
    }
}
BENCHMARK(BM_SetUp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Scroll1000Pages(benchmark::State& state)
{
    Grid grid;
    addRecordColumns(grid);
    grid.resize(1000, 700);
    grid.show();
    // The window is up before memory is read, so its cost is not charged to the rows.
    QApplication::processEvents();
    const long before = residentBytes();
    fillIds(grid);
    long filled = 0;
    QObject::connect(&grid, &Grid::rowsNeeded, &grid, [&](const QList<int>& rows) {
        for (int row : rows) {
            // The signal gives grid rows, while values are set by data row, so each has to be
            // translated. Data row 5 gets "Record 1005 field 4" in column 4.
            const int d = grid.rowDataIndex(row);
            for (int c = 4; c <= 9; ++c)
                grid.setDataValue(d, c - 1, QStringLiteral("Record %1 field %2").arg(1000 + d).arg(c));
            grid.setDataValue(d, 1, 1);
            ++filled;
        }
    });
    int top = 1;
    for (auto _ : state) {
        grid.setTopPosition(1);
        top = 1;
        for (int p = 0; p < pages; ++p) {
            // One less than the number of rows in view, so the last row of a page becomes the
            // first of the next: with 1 to 30 in view, the top moves to 30.
            const int page = grid.lastVisiblePosition() - grid.firstVisiblePosition();
            top += page;
            grid.setTopPosition(top);
            // Paints at once; a queued update could merge several pages into one paint.
            grid.viewport()->repaint();
        }
    }
    if (filled == 0)
        state.SkipWithError("no row was asked for");
    state.counters["rows_filled"] = double(filled);
    state.counters["last_position"] = double(grid.lastVisiblePosition());
    state.counters["grid_bytes_per_row"] = double(grid.memoryBytes()) / rowCount;
    state.counters["rss_bytes_per_row"] = double(residentBytes() - before) / rowCount;
}
BENCHMARK(BM_Scroll1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// Grouping 2,000,000 rows into 1,000 groups with a sum each, then collapsing them all.
void BM_Group(benchmark::State& state)
{
    Grid grid;
    addRecordColumns(grid);
    const int groupColumn = grid.addColumn(QStringLiteral("g"));
    grid.setColumnDataType(groupColumn, DataType::Long);
    grid.setColumnDataType(4, DataType::Long);
    fillIds(grid);
    for (int i = 0; i < rowCount; ++i) {
        // 7919 shares no factor with 1000, so each group gets exactly 2,000 rows and neighbours
        // fall into different groups: 0, 919, 838. The product passes the range of a 32-bit int,
        // hence int64_t.
        grid.setDataValue(i, groupColumn - 1, static_cast<int>((int64_t(i) * 7919) % 1000));
        // Goes into column 4, key "10", which the group sums. Group 919 has only rows ending in
        // 001, so its sum is 2,000.
        grid.setDataValue(i, 3, i % 100);
    }
    GroupDef group;
    group.columnKey = QStringLiteral("g");
    group.footerShown = true;
    group.footerText = QStringLiteral("'Sum ' & GroupCalc(1)");
    group.calcs = {{CalcKind::Sum, QStringLiteral("10")}};
    for (auto _ : state) {
        // Each iteration starts from ungrouped rows; the removal is part of the timed work.
        grid.removeAllGroups();
        grid.addGroup(group);
        benchmark::DoNotOptimize(grid.rowCount());
        grid.setAllGroupsCollapsed(true);
    }
    // Collapsed: a heading and a footer row for each of the 1,000 groups, no data rows.
    if (grid.rowCount() < 1000 || grid.rowCount() >= rowCount)
        state.SkipWithError("the groups are not there");
    state.counters["rows_with_groups"] = double(grid.rowCount());
    state.counters["grid_bytes_per_row"] = double(grid.memoryBytes()) / rowCount;
}
BENCHMARK(BM_Group)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is made, which reads it. A platform chosen in the environment is
    // kept; offscreen is only the default.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
