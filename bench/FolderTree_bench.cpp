// Building the main window's folder tree over a database of 10,000 folders: 100 top-level
// folders of 99 sub-folders each. Building adds the top level and a placeholder each; opening
// every folder, by code or through the tree's expand event, makes all 10,000 nodes.
#include "BenchElements.h"

#include "base/CurrentUser.h"
#include "base/Log.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TreeView.h"
#include "store/ClearCaches.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "BenchMust.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace korva;
using bench::makeFolder;
using bench::newElement;

constexpr int32_t topLevelFolders = 100;
constexpr int32_t subFoldersEach = 99;

struct Database {
    QTemporaryDir dir;
    std::vector<int32_t> topLevel;
};

Database& database()
{
    static Database db = [] {
        Database out;
        QString path = out.dir.filePath(QStringLiteral("tree.korva"));
        engine::ffCreate(path);
        gCurUser = -1; // nobody logged in: every folder is seen
        engine::Batch batch;
        newElement(); // the head
        newElement(); // the forms
        FolderInfo main = makeFolder(newElement(), -1, QStringLiteral("Main"));
        for (int32_t t = 0; t < topLevelFolders; ++t) {
            FolderInfo top = makeFolder(newElement(), main.Id, QStringLiteral("Folder %1").arg(t));
            for (int32_t s = 0; s < subFoldersEach; ++s) {
                const FolderInfo sub = makeFolder(newElement(), top.Id, QStringLiteral("Folder %1.%2").arg(t).arg(s));
                korva::bench::must(neSaveRoot(sub.Id, sub, true), "neSaveRoot");
                addSubFolder(top, sub.Id);
            }
            korva::bench::must(neSaveRoot(top.Id, top, true), "neSaveRoot");
            addSubFolder(main, top.Id);
            out.topLevel.push_back(top.Id);
        }
        korva::bench::must(neSaveRoot(main.Id, main, true), "neSaveRoot");
        korva::bench::must(batch.commit(), "batch.commit");
        return out;
    }();
    return db;
}

void buildWholeTree(const Database& db)
{
    lstUpdateList();
    for (const int32_t id : db.topLevel)
        qeTreeExpandFolder(id);
}

// The tree built after a database opened, folders read from the file.
void BM_BuildTreeFromFile(benchmark::State& state)
{
    database();
    for (auto _ : state) {
        state.PauseTiming();
        lstClearList();
        neClearCaches();
        state.ResumeTiming();
        lstUpdateList();
    }
    const int32_t nodes = MainForm::load().MainList->NodeCount();
    if (nodes < topLevelFolders)
        state.SkipWithError("the top level is missing");
    state.counters["nodes"] = double(nodes);
}

// Every folder opened: all 10,000 nodes, folders from the cache.
void BM_ExpandWholeTree(benchmark::State& state)
{
    const Database& db = database();
    buildWholeTree(db);
    for (auto _ : state) {
        state.PauseTiming();
        lstClearList();
        state.ResumeTiming();
        buildWholeTree(db);
    }
    const int32_t nodes = MainForm::load().MainList->NodeCount();
    if (nodes < topLevelFolders * (subFoldersEach + 1))
        state.SkipWithError("folders are missing");
    state.counters["nodes"] = double(nodes);
}

// Every folder opened as the user opens it, by expanding its node, with the folders read from
// the file: the tree's expand event loads the sub-folders' nodes.
void BM_ExpandByTheUserFromFile(benchmark::State& state)
{
    const Database& db = database();
    ui::TreeView* tree = MainForm::load().MainList;
    for (auto _ : state) {
        state.PauseTiming();
        lstClearList();
        neClearCaches();
        lstUpdateList();
        state.ResumeTiming();
        for (const int32_t id : db.topLevel)
            tree->Node(folderNodeKey(id))->setExpanded(true);
    }
    const int32_t nodes = tree->NodeCount();
    if (nodes < topLevelFolders * (subFoldersEach + 1))
        state.SkipWithError("folders are missing");
    state.counters["nodes"] = double(nodes);
}

// Emptying the tree of 10,000 nodes one node at a time.
void BM_ClearWholeTree(benchmark::State& state)
{
    const Database& db = database();
    for (auto _ : state) {
        state.PauseTiming();
        buildWholeTree(db);
        state.ResumeTiming();
        lstClearList();
    }
    if (MainForm::load().MainList->NodeCount() != 0)
        state.SkipWithError("nodes are left");
}

BENCHMARK(BM_BuildTreeFromFile)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandWholeTree)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandByTheUserFromFile)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearWholeTree)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainForm::load();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    resetLog();
    return 0;
}
