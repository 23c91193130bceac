// The restore of the advanced page over a year of stock data: 50,000 records of one form in one
// folder, gathered into a new folder through the store (the copy made aside, every record read,
// moved and saved, the copy checked and put in the file's place). Each run starts from the same
// file, copied afresh, and is timed on the wall clock, so that the file's syncs count.
#include "BenchElements.h"
#include "BenchProgram.h"
#include "OpenDatabase.h"

#include "base/Log.h"
#include "common/ParamString.h"
#include "dbprops/DatabaseRepair.h"
#include "platform/engine/Engine.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "BenchMust.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int32_t recordCount = 50000;
constexpr int32_t firstFolderId = 4;

// The database of the stock records, built once and closed, in a folder of the runs' own.
struct StockFile {
    QTemporaryDir dir;
    QString path;
};

const StockFile& stockFile()
{
    static const StockFile stock = [] {
        StockFile made;
        made.path = made.dir.filePath(QStringLiteral("stock.korva"));
        neCreateDatabase(made.path);
        engine::Batch batch;
        FolderInfo folder;
        neLoadRoot(firstFolderId, folder, true);
        folder.RecordIds.resize(size_t(recordCount));
        for (int32_t n = 0; n < recordCount; ++n)
            folder.RecordIds[size_t(n)] = bench::storeRecord(firstFolderId,
                {{1, QStringLiteral("Artikel %1 – Zange Schraube").arg(n)}, {2, QStringLiteral("Lager A, Regal 3")},
                    {3, QStringLiteral("12,50")}});
        folder.RecordCount = recordCount;
        korva::bench::must(neSaveRoot(firstFolderId, folder, true), "neSaveRoot");
        korva::bench::must(batch.commit(), "batch.commit");
        korva::bench::must(neCloseDb(), "neCloseDb");
        return made;
    }();
    return stock;
}

void BM_RestoreFiftyThousandRecords(benchmark::State& state)
{
    const StockFile& stock = stockFile();
    int run = 0;
    int32_t restored = 0;
    for (auto _ : state) {
        const QString path = stock.dir.filePath(QStringLiteral("run%1.korva").arg(run++));
        if (!QFile::copy(stock.path, path) || !testing::openDatabase(path)) {
            state.SkipWithError("the database did not open");
            break;
        }
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        QElapsedTimer timer;
        timer.start();
        const RestoreOutcome outcome = restoreRecords();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        restored = outcome.restored;
        if (outcome.keptCopy.isEmpty() || restored != recordCount)
            state.SkipWithError("records missing");
        korva::bench::must(neCloseDb(), "neCloseDb");
        for (const QString& file : { path, QString(path + QStringLiteral("-r")) })
            QFile::remove(file);
        resetLog();
    }
    state.counters["records"] = double(restored);
}

BENCHMARK(BM_RestoreFiftyThousandRecords)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
