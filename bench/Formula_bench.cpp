// Formula evaluation against the same expression compiled by the C++ compiler, and a formula
// field recomputed over 100,000 records in memory.
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaFields.h"
#include "formula/MathCatalogue.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"

#include <QCoreApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

using namespace korva;

// 21 operands, 20 operators: + * - / + * - % + * - / + * - + * - / +
const char* const twentyOperators
    = "1.5+2.25*3-4/5+6*7-8%3+9*10-11/12+13*14-15+16*17-18/19+20";

// The same expression for the C++ compiler.
double twentyOperatorsInCpp(const double* a)
{
    // Both sides are rounded to whole numbers before the remainder is taken, and a right side of
    // zero gives 0, since an integer remainder by zero is undefined in C++.
    const auto rem = [](double l, double r) {
        const auto li = static_cast<int64_t>(std::nearbyint(l));
        const auto ri = static_cast<int64_t>(std::nearbyint(r));
        return ri == 0 ? 0.0 : double(li % ri);
    };
    // The remainder is a call here but keeps the precedence of the text's %, equal to * and /. The
    // whole comes to about 594.586.
    return a[0] + a[1] * a[2] - a[3] / a[4] + a[5] * a[6] - rem(a[7], a[8]) + a[9] * a[10] - a[11] / a[12]
        + a[13] * a[14] - a[15] + a[16] * a[17] - a[18] / a[19] + a[20];
}

// In the order of the numbers in the formula text, as the function above picks them by index: a[7]
// and a[8] are the 8 and 3 of 8%3. A change to the text must be made here too.
constexpr double operands[] = {1.5, 2.25, 3, 4, 5, 6, 7, 8, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

void BM_Formula20Operators(benchmark::State& state)
{
    CompiledFormula formula;
    // An ErrCode of -1 means that the formula compiled.
    if (mathCheckFormula(QString::fromLatin1(twentyOperators), formula).ErrCode != -1) {
        state.SkipWithError("the formula does not compile");
        return;
    }
    // Made once outside the loop, so that only evaluation is timed.
    FormulaContext context;
    double value = 0;
    for (auto _ : state) {
        value = mathEvalCopy(context, formula);
        benchmark::DoNotOptimize(value);
    }
    if (std::abs(value - twentyOperatorsInCpp(operands)) > 1e-9) {
        state.SkipWithError("the formula computes another value than C++");
        return;
    }
    state.counters["value"] = value;
}
BENCHMARK(BM_Formula20Operators)->Iterations(10'000'000)->Unit(benchmark::kNanosecond);

void BM_Lambda20Operators(benchmark::State& state)
{
    // The operands come through a volatile table so the compiler cannot fold the expression.
    volatile double in[std::size(operands)];
    for (size_t i = 0; i < std::size(operands); ++i)
        in[i] = operands[i];
    double value = 0;
    for (auto _ : state) {
        // Filled anew in each iteration, so the 21 volatile reads are part of the measured time.
        // The size must match the operand table.
        double a[21];
        for (int i = 0; i < 21; ++i)
            a[i] = in[i];
        value = twentyOperatorsInCpp(a);
        benchmark::DoNotOptimize(value);
    }
    state.counters["value"] = value;
}
BENCHMARK(BM_Lambda20Operators)->Iterations(10'000'000)->Unit(benchmark::kNanosecond);

// A formula field over 100,000 records held in memory, with and without a view fill's cache.
// The record form declares field 20 a formula field, so reading it evaluates the formula.
void BM_RecalcFieldOver100kRecords(benchmark::State& state)
{
    // The formula text names the first three ids as f(11), f(12) and f(13), so they must be
    // changed in both places.
    constexpr int32_t formId = 7, price = 11, qty = 12, when = 13, total = 20;
    const QString code = QStringLiteral("round(f(11)*f(12)*1.19,2)+datediff(f(13),makedate(2020,1,1),0)/365");
    CompiledFormula formula;
    if (mathCheckFormula(code, formula).ErrCode != -1) {
        state.SkipWithError("the formula does not compile");
        return;
    }
    gDatabase.head.FormCount = 1;
    FormDef& form = formAt(0);
    form = FormDef{};
    form.Id = formId;
    for (const int32_t id : {price, qty, when, total}) {
        ElementDef element;
        element.Id = id;
        // All four are text elements; the ttype parameter alone sets the total apart.
        element.Kind = ElText;
        if (id == total)
            ParSet(element.Params, QStringLiteral("ttype"), QStringLiteral("2"));
        form.Elements.push_back(element);
    }
    form.ElementCount = int16_t(form.Elements.size());
    // Done once the form has all its elements, and before any value is put into a record.
    ieRebuildFieldCache();

    // Made once from the text and the compiled formula; every record then holds the same value,
    // and only its inputs differ.
    const QString value = neMakeFormulaValue(code, formula);
    std::vector<RecordData> records(100000);
    double expected = 0; // the same formula in C++, summed over the records
    for (size_t i = 0; i < records.size(); ++i) {
        RecordData& r = records[i];
        r.Id = int32_t(i + 10);
        r.FolderId = 4;
        r.FormId = formId;
        // For i = 5 the price is 1.25, the quantity 5 and the date 2021-06-15.
        const double p = double(i % 977) / 4;
        const double q = double(i % 13);
        const QDate date(2021, int(i % 9 + 1), int(10 + i % 10));
        int16_t at = -1;
        qePutData(r, price, QString::number(p), at);
        at = -1;
        qePutData(r, qty, QString::number(q), at);
        at = -1;
        qePutData(r, when, date.toString(Qt::ISODate), at);
        at = -1;
        qePutData(r, total, value, at);
        // Adding 0.5 and taking the floor rounds halves up, which is enough as no product is
        // negative. For i = 5, 7.4375 becomes 7.44, and 531 days / 365 add about 1.4548.
        expected += std::floor(p * q * 1.19 * 100 + 0.5) / 100 + double(QDate(2020, 1, 1).daysTo(date)) / 365;
    }
    const bool cached = state.range(0) != 0;
    double sum = 0;
    for (auto _ : state) {
        // Begun and ended inside the timed loop, so the cache's own cost counts as well.
        if (cached)
            mathCacheBegin();
        // Each iteration sums from zero; otherwise the check would see a multiple of the expected
        // sum.
        sum = 0;
        for (const RecordData& r : records)
            sum += qeFieldText(r, total, true, false, QString()).toDouble();
        if (cached)
            mathCacheEnd();
    }
    // Undone before the check, so that the form is withdrawn on the error path too.
    gDatabase.head.FormCount = 0;
    // The tolerance is relative, because the sum of 100,000 values is large and each passes
    // through text.
    if (std::abs(sum - expected) > 1e-6 * expected) {
        const std::string why = QStringLiteral("sum %1, expected %2").arg(sum, 0, 'f', 4).arg(expected, 0, 'f', 4).toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["sum"] = sum;
    state.SetItemsProcessed(state.iterations() * int64_t(records.size()));
}
// Argument 0 runs without the cache, 1 with it.
BENCHMARK(BM_RecalcFieldOver100kRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    korva::gProgram.appPath = korva::findProgramFolder();
    // Must succeed before the benchmarks compile their formulas; if it fails, the program ends
    // with code 1 and runs none.
    if (!korva::mathLoadFunctionTable())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
