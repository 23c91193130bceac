// Beginning the edit of 20,000 records at once, as a script's "op_on_recs" or the access levels
// of a large selection do, and ending it record by record; beginning it record by record, as an
// import does.
#include "BenchProgram.h"

#include "actions/RecordEditBegin.h"
#include "store/Database.h"
#include "store/IdList.h"
#include "store/RecordLocks.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int recordCount = 20000;

QString idText()
{
    std::vector<int32_t> ids;
    for (int i = 0; i < recordCount; ++i)
        ids.push_back(100 + i);
    QString text;
    pvJoinIdList(ids, text, recordCount, QStringLiteral(" "));
    return text;
}

void addIds(benchmark::State& state)
{
    const QString text = idText();
    for (auto _ : state) {
        QString list;
        neAddIdsToList(list, text);
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(addIds)->Unit(benchmark::kMillisecond);

// Each record's commit ends its change: the records of the selection one after another.
void endEachChange(benchmark::State& state)
{
    const QString text = idText();
    for (auto _ : state) {
        gDatabase.changingRecs = text;
        for (int i = 0; i < recordCount; ++i) {
            benchmark::DoNotOptimize(neRecBeingChanged(100 + i));
            endRecordChange(100 + i);
        }
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(endEachChange)->Unit(benchmark::kMillisecond);

// An import begins the edit of each record it makes, one after another, and keeps them being
// changed until it ends: the time per record stays the same however many came before.
void beginEachEdit(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        gDatabase.changingRecs.clear();
        gDatabase.recLockCount = 0;
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(pvBeginRecordEdit(QString::number(100 + i)));
    }
    gDatabase.changingRecs.clear();
    gDatabase.recLockCount = 0;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(beginEachEdit)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
