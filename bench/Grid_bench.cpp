// A grid of 2,000,000 record rows: set-up, scrolling page by page with lazy filling, memory.
#include "platform/grid/Grid.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace korva::grid;

namespace {

constexpr int rowCount = 2'000'000;
constexpr int pages = 1000;

// Resident memory of the process in bytes.
long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The layout of a record grid: id, loaded flag, dependency text, then the shown fields.
void addRecordColumns(Grid& grid)
{
    grid.setColumnDataType(grid.addColumn(QStringLiteral("-1")), DataType::Long);
    grid.setColumnDataType(grid.addColumn(QStringLiteral("-100")), DataType::Integer);
    grid.addColumn(QStringLiteral("-200"));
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
        grid.setDataValue(i, 0, 1000 + i);
        grid.setDataValue(i, 1, 0);
    }
}

void BM_SetUp(benchmark::State& state)
{
    for (auto _ : state) {
        const long before = residentBytes();
        Grid grid;
        addRecordColumns(grid);
        fillIds(grid);
        benchmark::DoNotOptimize(grid.rowCount());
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
    QApplication::processEvents();
    const long before = residentBytes();
    fillIds(grid);
    long filled = 0;
    QObject::connect(&grid, &Grid::rowsNeeded, &grid, [&](const QList<int>& rows) {
        for (int row : rows) {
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
            const int page = grid.lastVisiblePosition() - grid.firstVisiblePosition();
            top += page;
            grid.setTopPosition(top);
            grid.viewport()->repaint();
        }
    }
    state.counters["rows_filled"] = double(filled);
    state.counters["last_position"] = double(grid.lastVisiblePosition());
    state.counters["grid_bytes_per_row"] = double(grid.memoryBytes()) / rowCount;
    state.counters["rss_bytes_per_row"] = double(residentBytes() - before) / rowCount;
}
BENCHMARK(BM_Scroll1000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
