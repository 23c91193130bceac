/*
 * Computes a compiled formula by shrinking its code list until one value code is left.
 * Reducer::run repeats scanPass, which goes from right to left and reduces innermost bracket
 * groups, plain ones through reduceRange and calls through reduceCall. Results are written over
 * the operands in the value table, so an evaluation uses the formula up; mathEvalCopy protects the
 * caller's formula by working on a copy. A check run takes the same path but tests the codes and
 * computes no sums. Errors travel in the FormulaContext, whose error numbers mean different things
 * in the two modes.
 */
#include "formula/FormulaEvaluator.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "formula/MathFunctions.h"
#include "store/RecordData.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Value codes read slot code + 1, and the value table ends at slot formulaMaxValues.
constexpr int lastValueCode = formulaMaxValues - 1;

bool readsValue(int16_t code) { return code >= 0 && code <= lastValueCode; }

// One evaluation over the formula's code list; positions count from 0 (slot = position + 1).
class Reducer {
public:
    Reducer(FormulaContext& context, CompiledFormula& formula)
        : m_ctx(context)
        , m_f(formula)
        , m_check(context.CheckOnly != 0)
    {
    }

    double run();

private:
    int16_t code(int pos) const { return m_f.Codes[size_t(pos) + 1]; }
    void setCode(int pos, int16_t c) { m_f.Codes[size_t(pos) + 1] = c; }
    double& valueOf(int16_t c) { return m_f.Values[size_t(c) + 1]; }

    // An error noted by checkError does not count as failed, so a check run goes on and a later
    // error replaces the text. In a computing run a positive ErrCode ends the work.
    bool failed() const { return m_stopped || (!m_check && m_ctx.ErrCode > 0); }
    // A code list no compiler makes: stops the run in either mode.
    void malformed(int16_t badCode);
    void checkError(const QString& text);

    double operand(int pos);
    void removeCodes(int pos, int count);
    double reduceRange(int start, int end, int mode);
    void reduceCall(int start, int end);
    void scanPass();

    FormulaContext& m_ctx;
    CompiledFormula& m_f;
    const bool m_check;
    bool m_stopped = false;
    // Positions of the commas in the group being scanned, the rightmost first.
    std::array<int, formulaMaxArgs> m_commas{};
    int m_commaCount = 0;
};

void Reducer::malformed(int16_t badCode)
{
    const QString text = txGetText(1155, 3) + QString::number(badCode);
    // The two modes mark an error differently: 0 in a check run, where -1 means fine, and 1 in a
    // computing run, where 0 means fine.
    if (m_check) {
        m_ctx.ErrCode = 0;
        m_ctx.ErrText = text;
    } else {
        m_ctx.ErrCode = 1;
        m_ctx.ErrText = text;
    }
    m_stopped = true;
}

void Reducer::checkError(const QString& text)
{
    m_ctx.ErrCode = 0;
    m_ctx.ErrText = text;
}

double Reducer::operand(int pos)
{
    const int16_t c = code(pos);
    if (!readsValue(c)) {
        malformed(c);
        return 0.0;
    }
    return valueOf(c);
}

void Reducer::removeCodes(int pos, int count)
{
    const size_t first = size_t(pos) + 1;
    const size_t tail = size_t(m_f.CodeCount) + 1;
    // The ranges may overlap, which std::copy allows here because the target starts before the
    // source. The caller must make sure that pos + count does not go past the end of the list.
    std::copy(m_f.Codes.begin() + long(first + size_t(count)), m_f.Codes.begin() + long(tail),
        m_f.Codes.begin() + long(first));
    m_f.CodeCount = int16_t(m_f.CodeCount - count);
}

// Reduces the bracket-free range start..end to one value and collapses it: mode 0 leaves the
// value at start - 1 (the "(" or the comma before the range), mode 1 at start - 2 (the function
// of the call whose first argument the range is). The code behind the range goes with it.
double Reducer::reduceRange(int start, int end, int mode)
{
    // Besides an empty range this refuses one without a code behind it or without room in front of
    // it, because both neighbours are touched when the range collapses.
    if (end < start || start - 1 - mode < 0 || end + 1 >= m_f.CodeCount) {
        malformed(codeComma);
        return 0.0;
    }
    double x = 0.0;
    if (m_check) {
        if (end > start) {
            for (int pos = start; pos <= end; ++pos) {
                const int16_t c = code(pos);
                if (!mathIsValueCode(c) && !mathIsOperatorCode(c))
                    checkError(txGetText(1155, 3) + QString::number(c));
            }
        }
        if (readsValue(code(start)))
            valueOf(code(start)) = 0.0;
    } else {
        // Operands at start, start + 2, ...; operators between them.
        if ((end - start) % 2 != 0) {
            malformed(code(end));
            return 0.0;
        }
        // The whole range is tested before anything is computed, so the loops below can read and
        // write values without testing codes.
        for (int pos = start; pos <= end; ++pos) {
            const int16_t c = code(pos);
            const bool isOperand = (pos - start) % 2 == 0;
            if (isOperand ? !readsValue(c) : !mathIsOperatorCode(c)) {
                m_ctx.ErrCode = 1;
                m_ctx.ErrText = QStringLiteral("Error: ccDo");
                m_stopped = true;
                return 0.0;
            }
        }
        // Products, quotients and remainders first: the right operand takes the result and the
        // left one drops out of the sum (a-b*c becomes a-0-bc).
        for (int op = start + 1; op < end; op += 2) {
            const int16_t c = code(op);
            if (c != codeTimes && c != codeDivide && c != codeRemainder)
                continue;
            double& left = valueOf(code(op - 1));
            double& right = valueOf(code(op + 1));
            if (c == codeTimes) {
                right = mathMul(left, right);
            } else if (c == codeDivide) {
                // A zero divisor leaves the right operand at 0, so 5/0 counts as 0 and 5/0+1 gives
                // 1.
                if (right != 0.0)
                    right = mathDiv(left, right);
            } else {
                // Written as "not within" so that a NaN (a damaged stored value) is refused too:
                // it has no integer, and the lowest int64 % -1 traps.
                if (!(std::fabs(left) <= 2147483647.5) || !(std::fabs(right) <= 2147483647.5)) {
                    m_ctx.ErrCode = 1;
                    m_ctx.ErrText = formulaRunErrorText(6, QStringLiteral("Overflow"));
                    m_stopped = true;
                    return 0.0;
                }
                // Both sides are rounded to whole numbers first: 7.6 % 3 is computed as 8 % 3 = 2.
                // A right side that rounds to 0 gives 0, since an integer remainder by zero is
                // undefined.
                const auto l = static_cast<int64_t>(std::nearbyint(left));
                const auto r = static_cast<int64_t>(std::nearbyint(right));
                right = r == 0 ? 0.0 : double(l % r);
            }
            left = 0.0;
            // The sign in front of the left operand passes on to the result. The operator at op -
            // 2 has already been handled, so it is a plus or a minus; the first operator of the
            // range has none before it and gets a plus.
            setCode(op, op - 2 > start ? code(op - 2) : codePlus);
        }
        x = valueOf(code(start));
        for (int op = start + 1; op < end; op += 2) {
            const double r = valueOf(code(op + 1));
            x = code(op) == codeMinus ? mathAdd(x, -r) : mathAdd(x, r);
        }
        valueOf(code(start)) = x;
    }
    // In mode 0, "(5+3)" at positions 0 to 4 has start 1: the value code moves to 0 and positions
    // 1 to 4 go. In mode 1 the "(" goes as well and the value takes the place of the function.
    setCode(start - 1 - mode, code(start));
    removeCodes(start - mode, end + 1 - (start - mode) + 1);
    return x;
}

void Reducer::reduceCall(int start, int end)
{
    const int fpos = start - 2;
    const int16_t function = code(fpos);
    std::array<double, formulaMaxArgs> args{};
    int argCount = 0;
    if (m_commaCount == 0 && end < start) {
        // A call without arguments has no operand to hold its result, so it takes a new value
        // slot. With ValueCount 2 the new code is 2, which reads slot 3.
        if (m_f.ValueCount >= formulaMaxValues) {
            malformed(function);
            return;
        }
        setCode(fpos, m_f.ValueCount);
        m_f.ValueCount = int16_t(m_f.ValueCount + 1);
        valueOf(code(fpos)) = 0.0;
        removeCodes(fpos + 1, 2);
    } else if (m_commaCount == 0) {
        args[0] = reduceRange(start, end, 1);
        argCount = 1;
    } else {
        // The arguments are reduced from last to first, so positions further left stay valid. In
        // f(a,b,c) the value of c lands on the second comma, and reducing b removes it again; by
        // then it is kept in args. The first argument lands on the function's place.
        const int k = m_commaCount;
        args[size_t(k)] = reduceRange(m_commas[0] + 1, end, 0);
        for (int m = 1; m < k && !m_stopped; ++m)
            args[size_t(k - m)] = reduceRange(m_commas[size_t(m)] + 1, m_commas[size_t(m - 1)] - 1, 0);
        if (!m_stopped)
            args[0] = reduceRange(start, m_commas[size_t(k - 1)] - 1, 1);
        argCount = k + 1;
    }
    // The function must not be called with arguments from a reduction that stopped halfway.
    if (failed())
        return;
    const double result = mathCallFunction(m_ctx, function, args.data(), argCount);
    // The result overwrites the value of the first argument, or the new slot of an empty call. The
    // test matters in a check run, where that place may hold a misplaced code.
    if (readsValue(code(fpos)))
        valueOf(code(fpos)) = result;
}

void Reducer::scanPass()
{
    bool collecting = false;
    int groupEnd = 0;
    // Going from right to left keeps j valid, because a reduction removes codes behind it.
    for (int j = m_f.CodeCount - 1; j >= 0; --j) {
        const int16_t c = code(j);
        if (c == codeClose) {
            // A further ")" before the "(" means a nested group, so the commas collected so far
            // are dropped. They are found again in a later pass, when the nested group has become
            // a value.
            collecting = true;
            m_commaCount = 0;
            groupEnd = j - 1;
        } else if (collecting && c == codeComma) {
            if (m_commaCount >= formulaMaxArgs - 1) {
                malformed(codeComma);
                return;
            }
            m_commas[size_t(m_commaCount++)] = j;
        } else if (collecting && c == codeOpen) {
            if (j >= 1 && mathIsFuncCode(code(j - 1))) {
                reduceCall(j + 1, groupEnd);
            } else if (m_commaCount > 0 && !m_check) {
                // A comma outside a call: the check run reports it; a stored code list may
                // still hold it.
                malformed(codeComma);
            } else {
                reduceRange(j + 1, groupEnd, 0);
            }
            collecting = false;
        }
        if (failed())
            return;
    }
}

double Reducer::run()
{
    if (m_f.CodeCount <= 0)
        return 0.0;
    // Counts outside the tables are refused before any code is read.
    if (m_f.CodeCount > formulaMaxCodes || m_f.ValueCount < 0 || m_f.ValueCount > formulaMaxValues) {
        malformed(m_f.CodeCount);
        return 0.0;
    }
    for (int pass = 1;; ++pass) {
        // One pass takes away the innermost brackets, so "((1)+(2))" needs two. The last code left
        // must still be a value code, which operand tests.
        if (m_f.CodeCount == 1) {
            const double x = operand(0);
            return failed() ? 0.0 : x;
        }
        scanPass();
        if (failed())
            return 0.0;
        // Tested after the scan, so fifty levels of brackets still come through: the list is down
        // to one code when pass 51 begins.
        if (pass > formulaMaxPasses) {
            // Too deeply nested, or a code list that never comes down to one value.
            const QString text = txGetText(1156, 3);
            if (m_check) {
                checkError(text);
            } else {
                m_ctx.ErrCode = 1;
                m_ctx.ErrText = text;
                txLogEvent(QStringLiteral("Claculation Error. ccCalculate2 - too many iterations. Rec ID: ")
                        + QString::number(m_ctx.record().Id),
                    QStringLiteral("error"));
            }
            return 0.0;
        }
    }
}

} // namespace

const RecordData& FormulaContext::record() const
{
    // Without a record the reader gets a shared empty one, so code that reads through here needs
    // no null test.
    static const RecordData noRecord;
    return Record ? *Record : noRecord;
}

double mathClampRange(double value)
{
    // std::clamp would hand a NaN through, so it becomes 0 first. An infinite value ends up at the
    // limit.
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, -1e100, 1e100);
}

double mathAdd(double a, double b) { return mathClampRange(a + b); }

double mathMul(double a, double b) { return mathClampRange(a * b); }

double mathDiv(double a, double b) { return mathClampRange(a / b); }

double ccCalculate2(FormulaContext& context, CompiledFormula& formula)
{
    return Reducer(context, formula).run();
}

double mathEvalCopy(FormulaContext& context, const CompiledFormula& formula)
{
    CompiledFormula copy;
    // The counts are limited for copying only. They are passed on unchanged below, so that run can
    // refuse a damaged formula instead of computing a shortened one.
    const int codes = std::clamp<int>(formula.CodeCount, 0, formulaMaxCodes);
    const int values = std::clamp<int>(formula.ValueCount, 0, formulaMaxValues);
    copy.CodeCount = formula.CodeCount;
    copy.ValueCount = formula.ValueCount;
    // One element more than the count, because the tables are used from slot 1.
    std::copy_n(formula.Codes.begin(), codes + 1, copy.Codes.begin());
    std::copy_n(formula.Values.begin(), values + 1, copy.Values.begin());
    return ccCalculate2(context, copy);
}

} // namespace korva
