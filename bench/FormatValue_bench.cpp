// Formatting numbers and dates through value formats: masks, the general format and dates.
#include "store/FormatValue.h"

#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

// Times value formatting over 1,000 generated texts with one format per benchmark. Each value is
// first formatted once outside the timing, and the run stops with an error if a result is empty or
// equal to its input, so a format that does nothing is not reported as a fast one. The default
// locale is fixed beforehand to keep separators and month names independent of the machine.
void formatMany(benchmark::State& state, const QString& format, const QStringList& values)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qsizetype formatted = 0;
    for (const QString& v : values) {
        const QString out = korva::pvFormatValue(v, format);
        formatted += !out.isEmpty() && out != v ? 1 : 0;
    }
    if (formatted != values.size()) {
        state.SkipWithError("a value came back unformatted");
        return;
    }
    for (auto _ : state) {
        for (const QString& v : values)
            benchmark::DoNotOptimize(korva::pvFormatValue(v, format));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}

QStringList numbers()
{
    QStringList list;
    // Runs from -50000.0000 to 1183333.2322, with the first 41 values negative, so both signs and
    // several lengths are covered.
    for (int i = 0; i < 1000; ++i)
        list.append(QString::number(i * 1234.5678 - 50000.0, 'f', 4));
    return list;
}

QStringList dates()
{
    QStringList list;
    // Days stop at 28, so every month gets a valid date. Month and day are padded to two digits: i
    // = 45 gives 2015-10-18.
    for (int i = 0; i < 1000; ++i)
        list.append(QStringLiteral("20%1-%2-%3").arg(10 + i % 20).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    return list;
}

void NumberMask(benchmark::State& state) { formatMany(state, QStringLiteral("math $###,###0.00"), numbers()); }
void GeneralNumberFormat(benchmark::State& state) { formatMany(state, QStringLiteral("main #,##0.00"), numbers()); }
void DateFormat(benchmark::State& state) { formatMany(state, QStringLiteral("date dd mmm yyyy"), dates()); }
void DateNumber(benchmark::State& state) { formatMany(state, QStringLiteral("date numb"), dates()); }

} // namespace

BENCHMARK(NumberMask);
BENCHMARK(GeneralNumberFormat);
BENCHMARK(DateFormat);
BENCHMARK(DateNumber);
BENCHMARK_MAIN();
