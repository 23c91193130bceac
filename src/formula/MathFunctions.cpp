/*
 * Runs formula functions by their code. mathCallFunction answers a check-only pass from the
 * argument counts alone; otherwise it copies the arguments into a zero-filled array, finds the
 * function in a table built from mathFnEntries and calls it. A function that cannot go on throws
 * FunctionFailure, which is caught there and becomes ErrCode 1 with a text in the context. IsDate
 * in the context tells the caller whether the number returned is a date.
 */
#include "formula/MathFunctions.h"

#include "base/LanguageTexts.h"
#include "common/DateSerial.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"
#include "formula/FormulaAggregates.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaRecordFunctions.h"
#include "formula/MathCatalogue.h"
#include "store/MathDate.h"

#include <QRandomGenerator>

#include <cmath>

namespace korva {

namespace {

// A computation that cannot go on; caught in mathCallFunction.
struct FunctionFailure {
    int number;
    const char* description;
};

constexpr FunctionFailure invalidArgument{5, "Invalid procedure call or argument"};
constexpr FunctionFailure overflow{6, "Overflow"};

// Turns results that are no ordinary number into failures, so they don't flow on into the rest of
// the formula: the exponential of 1000 is infinite and ends as Overflow, and a NaN ends as an
// invalid argument.
double finite(double x)
{
    if (std::isnan(x))
        throw invalidArgument;
    if (std::isinf(x))
        throw overflow;
    return x;
}

// The flag travels with the context up to formulaResultText, which then writes the number as a
// date.
double asDate(FormulaContext& context, double date)
{
    context.IsDate = -1;
    return date;
}

// mathClampLong comes first, so the cast is in range: a number beyond 32 bits or a NaN becomes id
// 0. Halves go to the even neighbour, so 2.5 gives 2.
int32_t id(double x) { return static_cast<int32_t>(roundHalfEven(mathClampLong(x))); }
int16_t small(double x) { return mathClampInt16(x); }

double roundDigits(double x, double digits)
{
    if (digits > 0) {
        // A fraction of a digit counts as at least one and more than ten as ten: 0.5 becomes 1 and
        // 12 becomes 10.
        const double d = std::clamp(std::floor(digits), 1.0, 10.0);
        const double scale = std::pow(10.0, d);
        // Scales, rounds and scales back: 2.375 with 2 digits gives 237.5, then 238, then 2.38.
        // The product is checked on its own because a large x can overflow before the division.
        return finite(std::floor(finite(x * scale) + 0.5) / scale);
    }
    // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    return std::floor(x + 0.5);
}

using MathFn = double (*)(FormulaContext& c, const double* a);

// A row may read its arguments without looking at how many were given, because a points to the
// zero-filled array of mathCallFunction. The code must lie in the catalogue's range, since it
// becomes an index into the function table.
struct MathFnEntry {
    int16_t code;
    MathFn fn;
};

// One line per function code; the catalogue file gives the names.
const MathFnEntry mathFnEntries[] = {
    {-32700, [](FormulaContext&, const double* a) { return finite(std::sin(a[0] / 57.29577952)); }},
    {-32699, [](FormulaContext&, const double* a) { return finite(std::cos(a[0] / 57.29577952)); }},
    {-32698, [](FormulaContext&, const double* a) { return mathCompare(a[0], small(a[1]), a[2]); }},
    {-32693, [](FormulaContext&, const double* a) { return mathDatePart(a[0], small(a[1])); }},
    {-32692, [](FormulaContext& c, const double*) { return asDate(c, todayDayNumber()); }},
    {-32691, [](FormulaContext& c, const double* a) { return asDate(c, mathMakeDate(a[0], a[1], a[2])); }},
    {-32690, [](FormulaContext&, const double* a) { return mathDateDiff(a[0], a[1], small(a[2])); }},
    {-32689, [](FormulaContext& c, const double* a) { return asDate(c, mathDateAdd(a[0], a[1], small(a[2]))); }},
    {-32687, [](FormulaContext&, const double* a) { return std::floor(a[0]); }},
    {-32686, [](FormulaContext& c, const double* a) { return mathFieldNumber(c, id(a[0])); }},
    {-32685, [](FormulaContext& c, const double* a) { return mathAskValue(c, a[0], variableKeyText(a[1])); }},
    {-32684, [](FormulaContext& c, const double* a) { return mathFolderRecordCount(c, id(a[0])); }},
    {-32683, [](FormulaContext& c, const double* a) { return mathRecordFieldNumber(c, id(a[0]), id(a[1])); }},
    {-32682, [](FormulaContext& c, const double*) { return double(contextRecordFolderId(c)); }},
    {-32681,
        [](FormulaContext& c, const double* a) {
            // The query id is rounded without clamping.
            const double q = roundHalfEven(a[0]);
            // The size test keeps the cast to int32_t defined; a larger query id becomes 0.
            const int32_t query = std::fabs(q) < 2147483648.0 ? int32_t(q) : 0;
            return mathQueryAggregate(c, query, 0, 0, -1, a[1], a[2]);
        }},
    {-32680, [](FormulaContext&, const double*) { return double(reportRecordCount()); }},
    {-32679,
        [](FormulaContext& c, const double* a) { return mathFolderAggregate(c, id(a[0]), id(a[1]), id(a[2]), small(a[3])); }},
    {-32678,
        [](FormulaContext& c, const double* a) {
            return mathQueryAggregate(c, id(a[0]), id(a[1]), id(a[2]), small(a[3]), a[4], a[5]);
        }},
    {-32677, [](FormulaContext& c, const double* a) { return mathReportAggregate(c, id(a[0]), small(a[1])); }},
    {-32676, [](FormulaContext& c, const double* a) { return mathLinkAggregate(c, id(a[0]), id(a[1]), small(a[2])); }},
    {-32675, [](FormulaContext& c, const double* a) { return mathLinkAggregate(c, id(a[0]), id(a[1]), 3); }},
    {-32672, [](FormulaContext&, const double* a) { return roundDigits(a[0], a[1]); }},
    {-32671, [](FormulaContext&, const double* a) { return a[0] > 0 ? std::sqrt(a[0]) : 0.0; }},
    {-32670, [](FormulaContext&, const double* a) { return std::fabs(a[0]); }},
    {-32669, [](FormulaContext&, const double* a) { return a[0] > 0 ? std::log(a[0]) : 0.0; }},
    {-32668, [](FormulaContext&, const double* a) { return finite(std::exp(a[0])); }},
    {-32667,
        [](FormulaContext&, const double* a) {
            // pow would give infinity here, which finite would report as Overflow; the early throw
            // makes it an invalid argument. A negative base with a fractional exponent gives NaN
            // and gets that same message from finite.
            if (a[0] == 0.0 && a[1] < 0.0)
                throw invalidArgument;
            return finite(std::pow(a[0], a[1]));
        }},
    {-32666, [](FormulaContext& c, const double* a) { return mathFieldTextLength(c, id(a[0])); }},
    {-32665, [](FormulaContext&, const double* a) { return a[0] > 0 ? 1.0 : (a[0] < 0 ? -1.0 : 0.0); }},
    {-32664, [](FormulaContext&, const double*) { return double(outputRecordCount()); }},
    {-32663, [](FormulaContext& c, const double* a) { return mathOutputAggregate(c, id(a[0]), small(a[1])); }},
    {-32662, [](FormulaContext& c, const double* a) { return variableNumber(c, variableKeyText(a[0])); }},
    {-32661, [](FormulaContext&, const double*) { return double(groupRecordCount()); }},
    {-32660, [](FormulaContext& c, const double* a) { return mathGroupAggregate(c, id(a[0]), small(a[1])); }},
    {-32599, [](FormulaContext& c, const double* a) { return double(mathIdListCount(c, variableKeyText(a[0]))); }},
    {-32598,
        [](FormulaContext& c, const double* a) {
            return mathIdListAggregate(c, variableKeyText(a[0]), id(a[1]), id(a[2]), small(a[3]));
        }},
    {-32597, [](FormulaContext&, const double* a) { return QRandomGenerator::global()->generateDouble() * a[0]; }},
};

const std::array<MathFn, funcSlotCount>& formulaFunctionTable()
{
    // Built once, on the first call. Codes in the range without a row keep a null pointer, which
    // mathCallFunction tests for.
    static const std::array<MathFn, funcSlotCount> table = [] {
        std::array<MathFn, funcSlotCount> t{};
        for (const MathFnEntry& e : mathFnEntries)
            t[size_t(e.code - funcCodeFirst)] = e.fn;
        return t;
    }();
    return table;
}

// A NaN fails both comparisons and so counts as out of range.
bool inDateRange(double date) { return date >= dateSerialMin && date <= dateSerialMax; }

// Numbers the units as mathDatePart numbers its parts: 0 day, 1 month, 2 year. Any other number
// gives no interval, and the callers then answer 0.
std::optional<DateInterval> unitInterval(int16_t unit)
{
    switch (unit) {
    case 0:
        return DateInterval::Day;
    case 1:
        return DateInterval::Month;
    case 2:
        return DateInterval::Year;
    default:
        return std::nullopt;
    }
}

} // namespace

QString formulaRunErrorText(int number, const QString& description)
{
    // The placeholder receives number and description together, for example "6: Overflow".
    return glFillPlaceholder(txGetText(1157, 0), QString(QString::number(number) + QStringLiteral(": ") + description));
}

// These three give 0 for a date out of range, where mathDatePart fails instead.
int16_t mathYearOf(double date) { return inDateRange(date) ? int16_t(dateYear(date)) : int16_t(0); }
int16_t mathMonthOf(double date) { return inDateRange(date) ? int16_t(dateMonth(date)) : int16_t(0); }
int16_t mathDayOf(double date) { return inDateRange(date) ? int16_t(dateDay(date)) : int16_t(0); }

double mathDatePart(double date, int16_t part)
{
    // The exception type is local to these functions, so the call has to come through
    // mathCallFunction to be caught.
    if (!inDateRange(date))
        throw invalidArgument;
    switch (part) {
    case 0:
        return mathDayOf(date);
    case 1:
        return mathMonthOf(date);
    case 2:
        return mathYearOf(date);
    default:
        return 0.0;
    }
}

double mathDateDiff(double a, double b, int16_t unit)
{
    const auto interval = unitInterval(unit);
    if (!interval || !inDateRange(a) || !inDateRange(b))
        return 0.0;
    // The time of day is cut from both dates, and b is passed ahead of a; keep that order, as it
    // decides the sign.
    return double(dateDiff(*interval, dateOnly(b), dateOnly(a)));
}

double mathDateAdd(double date, double n, int16_t unit)
{
    const auto interval = unitInterval(unit);
    // A count beyond 2147483647 in either direction gives 0, like a bad unit or date.
    if (!interval || !inDateRange(date) || std::fabs(n) > 2147483647.0)
        return 0.0;
    // The count is rounded to whole units, so 2.5 months adds 2. When dateAdd has no result, the
    // answer is 0 rather than a failure.
    return dateAdd(*interval, roundHalfEven(n), dateOnly(date)).value_or(0.0);
}

// Compares exactly, with no tolerance: op 0 on 0.1 + 0.2 and 0.3 gives 0. An unknown op gives 0
// too, and so does a NaN on either side.
double mathCompare(double a, int16_t op, double b)
{
    switch (op) {
    case 0:
        return a == b ? 1.0 : 0.0;
    case 1:
        return a > b ? 1.0 : 0.0;
    case 2:
        return a < b ? 1.0 : 0.0;
    case 3:
        return a >= b ? 1.0 : 0.0;
    case 4:
        return a <= b ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

double mathCallFunction(FormulaContext& context, int16_t code, const double* args, int argCount)
{
    // A code outside the range gets the empty entry, whose limits are both 0, so a check reports
    // any argument given to it.
    const MathFuncDef& def = formulaFunctionDef(code);
    if (context.CheckOnly != 0) {
        if (argCount < def.MinArgs || argCount > def.MaxArgs) {
            context.ErrCode = 0;
            context.ErrText = txGetText(1155, 4) + def.Name;
        }
        // A check never runs the function, so it opens no ask box and reads no record; 1 stands in
        // for the value.
        return 1.0;
    }
    // Must come before the table lookup below, which uses the code as an index without a test of
    // its own.
    if (!mathIsFuncCode(code))
        return 0.0;
    // Arguments not given read as 0.
    std::array<double, formulaMaxArgs> a{};
    // Arguments beyond formulaMaxArgs are dropped, and a negative count copies none.
    std::copy_n(args, std::clamp(argCount, 0, formulaMaxArgs), a.begin());
    // Cleared before the call because asDate sets it during the call. A flag left by a date
    // argument would otherwise stay, and the days between two dates would be shown as a date.
    context.IsDate = 0;
    const MathFn fn = formulaFunctionTable()[size_t(code - funcCodeFirst)];
    // A code in the range that no row serves gives 0 without an error.
    if (!fn)
        return 0.0;
    try {
        return fn(context, a.data());
    } catch (const FunctionFailure& failure) {
        context.ErrCode = 1;
        context.ErrText = formulaRunErrorText(failure.number, QString::fromLatin1(failure.description));
        return 0.0;
    }
}

} // namespace korva
