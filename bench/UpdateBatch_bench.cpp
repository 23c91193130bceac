// One batch that collects a change of one field in each of 100,000 records, as a script's loop
// over the records of a large folder does, and its flush.
#include "BenchProgram.h"

#include "forms/FormsState.h"
#include "forms/UpdateBatch.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int recordCount = 100000;
constexpr int32_t fieldId = 7;

void queueAndFlush(benchmark::State& state)
{
    std::vector<RecordData> records(recordCount);
    for (int i = 0; i < recordCount; ++i)
        records[size_t(i)].Id = 100 + i;
    for (auto _ : state) {
        frBeginUpdateBatch();
        for (const RecordData& record : records) {
            frQueueFieldChange(record, fieldId, false, false);
            frQueueFieldChange(record, fieldId, true, false);
        }
        frEndUpdateBatch();
        benchmark::DoNotOptimize(gFormsState.updateQueue.size());
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(queueAndFlush)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
