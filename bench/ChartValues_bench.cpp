// A chart's values from 100,000 records whose arguments are all different (a chart over a field
// that names each record), and from 100,000 records over 50 arguments.
#include "BenchProgram.h"

#include "chart/ChartData.h"
#include "chart/ChartValues.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int recordCount = 100000;

// The item numbers start again after distinct records: with 50, record 50 is "Item 0" again and
// each argument comes 2,000 times; with recordCount no argument repeats. distinct must not be 0,
// as it divides.
QStringList argumentsOf(int distinct)
{
    QStringList arguments;
    arguments.reserve(recordCount);
    for (int i = 0; i < recordCount; ++i)
        arguments << QStringLiteral("Item %1").arg(i % distinct);
    return arguments;
}

void addValues(benchmark::State& state, int distinct)
{
    const QStringList arguments = argumentsOf(distinct);
    for (auto _ : state) {
        // A new ChartData for each pass, so that no pass starts with the arguments left by the one
        // before.
        ChartData data;
        data.DataSets.resize(2);
        data.DataSetCount = 1;
        cdPrepareValues(QString(), data);
        for (const QString& argument : arguments)
            cdAddValue(data, 0, argument, 1.0);
        benchmark::DoNotOptimize(data.ArgCount);
    }
    // Lets the library report records per second beside the time of a whole pass.
    state.SetItemsProcessed(state.iterations() * recordCount);
}

void distinctArguments(benchmark::State& state) { addValues(state, recordCount); }
BENCHMARK(distinctArguments)->Unit(benchmark::kMillisecond);

void fiftyArguments(benchmark::State& state) { addValues(state, 50); }
BENCHMARK(fiftyArguments)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
