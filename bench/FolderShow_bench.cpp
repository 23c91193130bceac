// Showing a folder of 100,000 and one of 1,000,000 records in the main window: the folder read,
// its ids put into the record grid, the first record made current and the first screen of rows
// drawn with their cells. The grid's bytes a row tell what a row costs before it is seen.
#include "BenchElements.h"
#include "MainWindowBench.h"

#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/grid/Grid.h"
#include "shell/Log.h"
#include "shell/ProgramGlobals.h"
#include "store/ClearCaches.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "tableview/TableStyleDefaults.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace korva;
using bench::makeFolder;
using bench::newElement;

constexpr int32_t folderSizes[] = {100000, 1000000};
constexpr int32_t itemField = 11;
constexpr int32_t countField = 12;

struct Database {
    QTemporaryDir dir;
    std::map<int32_t, int32_t> big; // the folder of each size
    int32_t small = 0; // an empty folder shown between the runs
};

void defineForm()
{
    bench::defineTextForm(QStringLiteral("Stock"), {{itemField, "Item"}, {countField, "Count"}});
    gDbHead.TableStyleCount = 0;
    gDbHead.TableStyleLastId = 1000;
    tsAddStyle(-1, QStringLiteral("Standard"));
    tsAddStyle(1, QStringLiteral("Stock"));
    QString& style = gDbHead.TableStyles[1];
    ParSet(style, QStringLiteral("ts_col_n"), QStringLiteral("2"));
    ParSet(style, QStringLiteral("ts_col_id0"), QString::number(itemField));
    ParSet(style, QStringLiteral("ts_col_id1"), QString::number(countField));
}

Database& database()
{
    static Database db = [] {
        Database out;
        QString path = out.dir.filePath(QStringLiteral("show.korva"));
        engine::ffCreate(path);
        bench::logInOnlyUser(QStringLiteral("Staff"), 2, QStringLiteral("Ann"));
        defineForm();
        engine::Batch batch;
        newElement(); // the head
        newElement(); // the forms
        FolderInfo main = makeFolder(newElement(), -1, QStringLiteral("Main"));
        FolderInfo small = makeFolder(newElement(), main.Id, QStringLiteral("Empty"));
        neSaveRoot(small.Id, small, true);
        main.SubFolderIds[0] = small.Id;
        main.SubFolderCount = 1;
        for (const int32_t recordCount : folderSizes) {
            FolderInfo big = makeFolder(newElement(), main.Id, QStringLiteral("Stock %1").arg(recordCount));
            big.TableStyleId = 1002; // the form's style
            big.RecordIds.clear();
            for (int32_t n = 0; n < recordCount; ++n)
                big.RecordIds.push_back(bench::storeRecord(big.Id,
                    {{itemField, QStringLiteral("Item %1").arg(n)}, {countField, QString::number(n % 500)}}));
            big.RecordCount = recordCount;
            big.RecordIds.resize(size_t(recordCount + folderRecordSpare), 0);
            neSaveRoot(big.Id, big, true);
            main.SubFolderIds[size_t(main.SubFolderCount++)] = big.Id;
            out.big[recordCount] = big.Id;
        }
        neSaveRoot(main.Id, main, true);
        batch.commit();
        gDbClosed = 0;
        out.small = small.Id;
        return out;
    }();
    return db;
}

void showBigFolder(benchmark::State& state, bool fromFile)
{
    const Database& db = database();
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
    state.counters["bytes a row"] = double(grid.memoryBytes()) / double(grid.recordRowCount());
    resetLog();
}

// The folder read from the file.
void BM_ShowFolderFromFile(benchmark::State& state) { showBigFolder(state, true); }
// The folder in the cache, as when the user comes back to it.
void BM_ShowFolderCached(benchmark::State& state) { showBigFolder(state, false); }

BENCHMARK(BM_ShowFolderFromFile)->Arg(folderSizes[0])->Arg(folderSizes[1])->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFolderCached)->Arg(folderSizes[0])->Arg(folderSizes[1])->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
