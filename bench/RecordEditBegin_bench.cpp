// Beginning the edit of 20,000 records at once, as a script's "op_on_recs" or the access levels
// of a large selection do, and ending it record by record.
#include "BenchProgram.h"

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

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
