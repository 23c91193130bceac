// Parameter-string lookups and updates on a settings string of 5,000 keys, and the safe number
// reader. Lookups are one substring search, so their time grows linearly with the string.
#include "common/ParamString.h"
#include "common/SafeVal.h"

#include <benchmark/benchmark.h>

namespace {

// Times ParGet and ParSet on settings strings in two layouts, and mathSafeVal on a handful of
// short texts. One builder lets ParSet write the string, the other joins keys and values by hand.
// Each benchmark also compares some results with known values, before or after its loop, and
// reports an error on a mismatch, so a fast but wrong answer does not pass as a timing. Where the
// size varies, the key count is handed on for a linear fit.
QString markedString(int keys)
{
    QString par;
    for (int i = 0; i < keys; ++i)
        korva::ParSet(par, QStringLiteral("key_%1").arg(i), QStringLiteral("value %1").arg(i));
    return par;
}

// Keys and values alternate with character 7 between them and none at the end: two keys give
// key_0, value 0, key_1, value 1 with three separators.
QString legacyString(int keys)
{
    QString par;
    for (int i = 0; i < keys; ++i) {
        if (i > 0)
            par += QChar(7);
        par += QStringLiteral("key_%1").arg(i) + QChar(7) + QStringLiteral("value %1").arg(i);
    }
    return par;
}

void BM_ParGetMarked(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const QString par = markedString(keys);
    // The last key is the longest way for a search from the front: with 5,000 keys it is key_4999.
    const QString last = QStringLiteral("key_%1").arg(keys - 1);
    if (korva::ParGet(par, last) != QStringLiteral("value %1").arg(keys - 1)) {
        state.SkipWithError("the last key reads otherwise");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(korva::ParGet(par, last));
    state.SetComplexityN(keys);
}
// The sizes run are 200, 625, 3125 and 5000: both ends of the range and the powers of 5 between
// them.
BENCHMARK(BM_ParGetMarked)->RangeMultiplier(5)->Range(200, 5000)->Complexity(benchmark::oN);

void BM_ParGetLegacy(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const QString par = legacyString(keys);
    const QString last = QStringLiteral("key_%1").arg(keys - 1);
    const QString other = QStringLiteral("key_0");
    if (korva::ParGet(par, last) != QStringLiteral("value %1").arg(keys - 1)
        || korva::ParGet(par, other) != QLatin1String("value 0")) {
        state.SkipWithError("the keys read otherwise");
        return;
    }
    for (auto _ : state) {
        // Alternate keys so that the one-entry cache never answers.
        benchmark::DoNotOptimize(korva::ParGet(par, last));
        benchmark::DoNotOptimize(korva::ParGet(par, other));
    }
    state.SetComplexityN(keys);
}
BENCHMARK(BM_ParGetLegacy)->RangeMultiplier(5)->Range(200, 5000)->Complexity(benchmark::oN);

void BM_ParSetReplace(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    QString par = markedString(keys);
    const QString middle = QStringLiteral("key_%1").arg(keys / 2);
    int i = 0;
    for (auto _ : state)
        korva::ParSet(par, middle, QString::number(i++ % 1000));
    // The counter has already moved past the last value set, hence i - 1: after 1,001 passes i is
    // 1001 and the stored value is 1000 % 1000 = 0.
    if (korva::ParGet(par, middle) != QString::number((i - 1) % 1000))
        state.SkipWithError("the value set reads otherwise");
    state.SetComplexityN(keys);
}
BENCHMARK(BM_ParSetReplace)->RangeMultiplier(5)->Range(200, 5000)->Complexity(benchmark::oN);

void BM_ParSetLegacyConvert(benchmark::State& state)
{
    const QString legacy = legacyString(static_cast<int>(state.range(0)));
    QString converted = legacy;
    korva::ParSet(converted, QStringLiteral("key_1"), QStringLiteral("x"));
    if (korva::ParGet(converted, QStringLiteral("key_1")) != QLatin1String("x")
        || korva::ParGet(converted, QStringLiteral("key_2")) != QLatin1String("value 2")) {
        state.SkipWithError("the converted string reads otherwise");
        return;
    }
    for (auto _ : state) {
        // ParSet changes its argument, so each pass needs a fresh copy. QString shares its data
        // until written to, so the real copying falls inside ParSet and is part of the time.
        QString par = legacy;
        korva::ParSet(par, QStringLiteral("key_1"), QStringLiteral("x"));
        benchmark::DoNotOptimize(par);
    }
}
BENCHMARK(BM_ParSetLegacyConvert)->Arg(5000);

void BM_MathSafeVal(benchmark::State& state)
{
    const QString texts[] = {QStringLiteral("1234.5"), QStringLiteral("EUR 1.234,56"), QStringLiteral("-7 000"),
        QStringLiteral("1E3"), QStringLiteral("abc")};
    const bool trim = state.range(0) != 0;
    // Only the first and fourth texts are checked, with either trim setting; the others are just
    // timed.
    if (korva::mathSafeVal(texts[0], trim) != 1234.5 || korva::mathSafeVal(texts[3], trim) != 1000) {
        state.SkipWithError("the numbers read otherwise");
        return;
    }
    for (auto _ : state) {
        for (const QString& t : texts)
            benchmark::DoNotOptimize(korva::mathSafeVal(t, trim));
    }
    // The 5 is the number of texts and must follow the array.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_MathSafeVal)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
