/*
 * Computes the language's arithmetic, logic, text joining and comparisons on Variants. Operands
 * are dereferenced first, and arithmetic, logic and comparisons put an object's default value in
 * its place. binaryOp answers common number pairs at once and sends the rest to logic, integerOp
 * or arith, while fitInteger widens a whole result that outgrows its type. compareOp turns the
 * sign from compareValues into a Boolean, or passes Null on. Nothing is kept between calls, and
 * failures are raised as error numbers.
 */
#include "platform/vbscript/Operators.h"

#include <algorithm>
#include <cmath>

namespace korva::vbscript {

namespace {

// Integer-like types take the fast path; the rank decides the result type.
int intRank(VarType t)
{
    // Rank 0 means not integer-like, so callers use the result as a yes or no as well as a width.
    switch (t) {
    case VarType::Byte:
        return 1;
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
        return 2;
    case VarType::Long:
        return 3;
    default:
        return 0;
    }
}

// Meant only for types with a nonzero intRank. True counts as -1, so True + True is -2.
int64_t intValue(const Variant& v)
{
    switch (v.type()) {
    case VarType::Boolean:
        return v.rawBool() ? -1 : 0;
    case VarType::Empty:
        return 0;
    default:
        return v.rawInt();
    }
}

// Returns r in the first type, from rank upwards, that holds it, so results widen instead of
// wrapping. With rank 1, 200 + 100 becomes an Integer; with rank 2, 32767 + 1 becomes a Long; past
// 2147483647 the result is a Double.
Variant fitInteger(int64_t r, int rank)
{
    if (rank <= 1 && r >= 0 && r <= 255)
        return Variant::byte(uint8_t(r));
    if (rank <= 2 && r >= -32768 && r <= 32767)
        return Variant::integer(int16_t(r));
    if (r >= INT32_MIN && r <= INT32_MAX)
        return Variant::longInt(int32_t(r));
    return Variant::real(double(r));
}

// Operand for arithmetic: texts become Double numbers, objects their default value.
Variant numericOperand(const Variant& v)
{
    // Null passes through unchanged, so callers must deal with it: binaryOp tests before it calls,
    // negate afterwards.
    const Variant& d = v.deref();
    switch (d.type()) {
    case VarType::String:
        return Variant::real(d.toDouble());
    case VarType::Object:
        return numericOperand(d.valueOf());
    case VarType::Array:
    case VarType::Error:
        raiseError(13);
    default:
        return d;
    }
}

Variant arith(BinOp op, const Variant& x, const Variant& y)
{
    const int ra = intRank(x.type());
    const int rb = intRank(y.type());
    // Div and Pow skip this path because they give a Double even for whole operands. The rest is
    // computed in 64 bits, where the largest product of two Longs, 2 to the power 62, still fits.
    if (ra && rb && op != BinOp::Div && op != BinOp::Pow) {
        const int64_t a = intValue(x);
        const int64_t b = intValue(y);
        int64_t r = 0;
        switch (op) {
        case BinOp::Add: r = a + b; break;
        case BinOp::Sub: r = a - b; break;
        case BinOp::Mul: r = a * b; break;
        default: break;
        }
        int rank = std::max(ra, rb);
        if (x.type() == VarType::Empty && y.type() == VarType::Empty)
            rank = 2;
        return fitInteger(r, rank);
    }
    const double a = x.toDouble();
    const double b = y.toDouble();
    const VarType ta = x.type();
    const VarType tb = y.type();
    double r = 0;
    switch (op) {
    case BinOp::Add: r = a + b; break;
    case BinOp::Sub: r = a - b; break;
    case BinOp::Mul: r = a * b; break;
    case BinOp::Div:
        // 0 / 0 raises 6 and any other value over 0 raises 11. Without this test the check for
        // infinite results below would report 6 for 1 / 0 too.
        if (b == 0)
            raiseError(a == 0 ? 6 : 11);
        r = a / b;
        break;
    case BinOp::Pow:
        r = std::pow(a, b);
        // A power without a real result, such as (-8) ^ 0.5, raises 5. The next check would report
        // it as overflow.
        if (std::isnan(r) && !std::isnan(a) && !std::isnan(b))
            raiseError(5);
        break;
    default: break;
    }
    if (!std::isfinite(r) && std::isfinite(a) && std::isfinite(b))
        raiseError(6);
    if (op == BinOp::Div || op == BinOp::Pow)
        return Variant::real(r);
    const bool dateA = ta == VarType::Date;
    const bool dateB = tb == VarType::Date;
    // A date plus or minus a number stays a date, but the difference of two dates is a number of
    // days and falls through to a Double.
    if ((dateA || dateB) && op != BinOp::Mul && !(dateA && dateB && op == BinOp::Sub))
        return Variant::date(r);
    if (ta == VarType::Currency || tb == VarType::Currency) {
        // Currency is kept as a whole count of ten-thousandths: 1.23456 becomes 12346, that is
        // 1.2346. The bound lies just under the 64-bit maximum; past it the result falls through
        // to a Double.
        const double scaled = std::nearbyint(r * 10000.0);
        if (std::fabs(scaled) < 9.2e18)
            return Variant::currency(int64_t(scaled));
    }
    // Single survives only beside another Single or an integer-like type; beside a Double the
    // result is a Double.
    const bool singleA = ta == VarType::Single || intRank(ta);
    const bool singleB = tb == VarType::Single || intRank(tb);
    if (singleA && singleB && (ta == VarType::Single || tb == VarType::Single))
        return Variant::single(float(r));
    return Variant::real(r);
}

Variant integerOp(BinOp op, const Variant& x, const Variant& y)
{
    const int64_t a = x.toLong();
    const int64_t b = y.toLong();
    const int rank = std::max(intRank(x.type()) ? intRank(x.type()) : 3, intRank(y.type()) ? intRank(y.type()) : 3);
    int64_t r = 0;
    switch (op) {
    case BinOp::IntDiv:
        if (b == 0)
            raiseError(11);
        r = a / b;
        break;
    case BinOp::Mod:
        if (b == 0)
            raiseError(11);
        r = a % b;
        break;
    case BinOp::And: r = a & b; break;
    case BinOp::Or: r = a | b; break;
    case BinOp::Xor: r = a ^ b; break;
    case BinOp::Eqv: r = ~(a ^ b); break;
    case BinOp::Imp: r = (~a) | b; break;
    default: break;
    }
    return fitInteger(r, std::max(rank, 2));
}

// Three-valued logic of And, Or, Xor, Eqv and Imp when a side is Null.
Variant logicWithNull(BinOp op, const Variant& a, const Variant& b)
{
    // Null leaves the result open unless the other side settles it alone: False And Null is False
    // and True Or Null is True, but True And Null is Null. Xor and Eqv need both sides, so they
    // give Null.
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    const Variant& other = aNull ? b : a;
    if (aNull && bNull)
        return Variant::null();
    switch (op) {
    case BinOp::And:
        // A zero that is not a Boolean goes through integerOp to stay a number: a Long 0 And Null
        // is a Long 0, not False.
        if (!other.toBool())
            return other.type() == VarType::Boolean ? Variant::boolean(false) : integerOp(op, other, Variant::integer(0));
        return Variant::null();
    case BinOp::Or:
        if (other.toBool())
            return other.type() == VarType::Boolean ? Variant::boolean(true) : other;
        return Variant::null();
    case BinOp::Imp:
        // The other side is not Null here, as two Nulls have already returned. Null Imp True and
        // False Imp Null are True whatever the Null stands for.
        if (aNull)
            return b.toBool() ? Variant::boolean(true) : Variant::null();
        return !a.toBool() ? Variant::boolean(true) : Variant::null();
    default:
        return Variant::null();
    }
}

// The result is a Boolean only when both sides are Booleans or texts that read as one. Otherwise
// the bits are combined, so True And 5 is -1 And 5, which is 5.
Variant logic(BinOp op, const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return logicWithNull(op, a, b);
    auto isBoolish = [](const Variant& v) {
        if (v.type() == VarType::Boolean)
            return true;
        bool b = false;
        return v.type() == VarType::String && parseBooleanText(v.rawString(), b);
    };
    if (isBoolish(a) && isBoolish(b)) {
        const bool x = a.toBool();
        const bool y = b.toBool();
        switch (op) {
        case BinOp::And: return Variant::boolean(x && y);
        case BinOp::Or: return Variant::boolean(x || y);
        case BinOp::Xor: return Variant::boolean(x != y);
        case BinOp::Eqv: return Variant::boolean(x == y);
        default: return Variant::boolean(!x || y);
        }
    }
    return integerOp(op, a.type() == VarType::String ? Variant::real(a.toDouble()) : a,
                     b.type() == VarType::String ? Variant::real(b.toDouble()) : b);
}

} // namespace

// Common type pairs are tried before anything copies a Variant or asks an object for its value. An
// operator that a fast path does not answer falls through to the general steps below, whose order
// matters.
Variant binaryOp(BinOp op, const Variant& ain, const Variant& bin)
{
    const Variant& a0 = ain.deref();
    const Variant& b0 = bin.deref();
    // Fast path: two Longs or Integers.
    if ((a0.type() == VarType::Long || a0.type() == VarType::Integer)
        && (b0.type() == VarType::Long || b0.type() == VarType::Integer)) {
        const int64_t a = a0.rawInt();
        const int64_t b = b0.rawInt();
        const int rank = (a0.type() == VarType::Long || b0.type() == VarType::Long) ? 3 : 2;
        int64_t r;
        switch (op) {
        case BinOp::Add: r = a + b; break;
        case BinOp::Sub: r = a - b; break;
        case BinOp::Mul: r = a * b; break;
        default: r = 0; break;
        }
        // Relies on Add, Sub and Mul coming first in BinOp: r holds a result for these three
        // alone, and another operator ordered before Mul would return 0.
        if (op <= BinOp::Mul) {
            if (rank == 3 && r >= INT32_MIN && r <= INT32_MAX)
                return Variant::longInt(int32_t(r));
            return fitInteger(r, rank);
        }
        switch (op) {
        case BinOp::Mod:
            if (b == 0)
                raiseError(11);
            return fitInteger(a % b, rank);
        case BinOp::IntDiv:
            if (b == 0)
                raiseError(11);
            return fitInteger(a / b, rank);
        default: break;
        }
    }
    if (a0.type() == VarType::Double && b0.type() == VarType::Double) {
        const double a = a0.rawDouble();
        const double b = b0.rawDouble();
        switch (op) {
        case BinOp::Add: return Variant::real(a + b);
        case BinOp::Sub: return Variant::real(a - b);
        case BinOp::Mul: return Variant::real(a * b);
        default: break;
        }
    }
    // Resolved before the Null test, so an object whose default value is Null counts as Null.
    const Variant a = a0.isObject() ? a0.valueOf() : a0;
    const Variant b = b0.isObject() ? b0.valueOf() : b0;
    // Logic has to branch off before the Null test below, because False And Null is False, not
    // Null.
    switch (op) {
    case BinOp::And:
    case BinOp::Or:
    case BinOp::Xor:
    case BinOp::Eqv:
    case BinOp::Imp:
        return logic(op, a, b);
    default:
        break;
    }
    if (a.isNull() || b.isNull())
        return Variant::null();
    // Only two texts are joined: "1" + "2" is "12", while "1" + 2 turns the text into a number and
    // gives 3 as a Double.
    if (op == BinOp::Add && a.isString() && b.isString())
        return Variant(a.rawString() + b.rawString());
    if (op == BinOp::IntDiv || op == BinOp::Mod)
        return integerOp(op, numericOperand(a), numericOperand(b));
    return arith(op, numericOperand(a), numericOperand(b));
}

Variant negate(const Variant& in)
{
    const Variant v = numericOperand(in);
    switch (v.type()) {
    case VarType::Null:
        return v;
    case VarType::Empty:
        return Variant::integer(0);
    case VarType::Boolean:
        return Variant::integer(v.rawBool() ? 1 : 0);
    case VarType::Byte:
    case VarType::Integer:
        // A Byte gets rank 2 as well, since its negative does not fit a Byte. -(-32768) widens to
        // a Long.
        return fitInteger(-int64_t(v.rawInt()), 2);
    case VarType::Long:
        return fitInteger(-int64_t(v.rawInt()), 3);
    case VarType::Single:
        return Variant::single(float(-v.rawDouble()));
    case VarType::Date:
        return Variant::date(-v.rawDouble());
    case VarType::Currency:
        return Variant::currency(-v.rawCurrency());
    default:
        return Variant::real(-v.toDouble());
    }
}

// Flips a Boolean, or a text that reads as one, and otherwise complements the bits: Not 5 is -6,
// and Empty counts as 0 and gives -1.
Variant notOp(const Variant& in)
{
    const Variant v = in.deref().isObject() ? in.deref().valueOf() : in.deref();
    switch (v.type()) {
    case VarType::Null:
        return v;
    case VarType::Boolean:
        return Variant::boolean(!v.rawBool());
    case VarType::String: {
        bool b = false;
        if (parseBooleanText(v.rawString(), b))
            return Variant::boolean(!b);
        return fitInteger(~int64_t(v.toLong()), 3);
    }
    case VarType::Empty:
        return Variant::integer(-1);
    case VarType::Byte:
        // The cast keeps the low 8 bits, so Not 5 on a Byte is 250.
        return Variant::byte(uint8_t(~v.rawInt()));
    case VarType::Integer:
        return Variant::integer(int16_t(~v.rawInt()));
    default:
        return fitInteger(~int64_t(v.toLong()), 3);
    }
}

namespace {

// Two texts joined in one block of the exact size, each copied once (a copy of the first
// grown by the second allocates room to spare).
QString joined(const QString& x, const QString& y)
{
    if (x.isEmpty() || y.isEmpty()) {
        QString r = x; // shares the one text there is
        r += y;
        return r;
    }
    // The block starts unfilled, so the two copies together must write exactly its full length.
    QString r(x.size() + y.size(), Qt::Uninitialized);
    QChar* out = r.data();
    std::copy_n(x.constData(), x.size(), out);
    std::copy_n(y.constData(), y.size(), out + x.size());
    return r;
}

bool isWhole(const Variant& v)
{
    return v.type() == VarType::Long || v.type() == VarType::Integer || v.type() == VarType::Byte;
}

// A text and a whole number's digits joined in one block, without the number's own text.
QString joinedWhole(const QString& text, int32_t number, bool numberFirst)
{
    char16_t digits[wholeTextMax];
    const char16_t* const end = digits + wholeTextMax;
    // The digits lie against the end of the buffer and p points at the first, so end - p is their
    // count.
    const char16_t* p = wholeDigits(number, digits + wholeTextMax);
    QString r(text.size() + (end - p), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(r.data());
    const auto* t = reinterpret_cast<const char16_t*>(text.constData());
    if (numberFirst)
        std::copy_n(t, text.size(), std::copy(p, end, out));
    else
        std::copy(p, end, std::copy_n(t, text.size(), out));
    return r;
}

} // namespace

Variant concat(const Variant& ain, const Variant& bin)
{
    const Variant& a = ain.deref();
    const Variant& b = bin.deref();
    if (a.isString()) {
        if (b.isString())
            return Variant(joined(a.rawString(), b.rawString()));
        if (isWhole(b))
            return Variant(joinedWhole(a.rawString(), b.rawInt(), false));
    } else if (b.isString() && isWhole(a)) {
        return Variant(joinedWhole(b.rawString(), a.rawInt(), true));
    }
    // Only two Nulls give Null; beside anything else a Null counts as an empty text.
    if (a.isNull() && b.isNull())
        return Variant::null();
    const QString sa = a.isNull() ? QString() : a.toString();
    const QString sb = b.isNull() ? QString() : b.toString();
    return Variant(joined(sa, sb));
}

namespace {

bool isSinglePair(const Variant& a, const Variant& b)
{
    const auto floating = [](VarType t) { return t == VarType::Single || t == VarType::Double; };
    return (a.type() == VarType::Single || b.type() == VarType::Single) && floating(a.type()) && floating(b.type());
}

} // namespace

// Returns -1, 0 or 1 as ain is below, equal to or above bin. textCompare matters only between two
// texts, literalSide only between a text and a number.
int compareValues(const Variant& ain, const Variant& bin, bool literalSide, bool textCompare)
{
    const Variant a = ain.deref().isObject() ? ain.deref().valueOf() : ain.deref();
    const Variant b = bin.deref().isObject() ? bin.deref().valueOf() : bin.deref();
    if (a.isNull() || b.isNull())
        raiseError(94);
    const bool sa = a.isString();
    const bool sb = b.isString();
    if (sa && sb)
        return a.rawString().compare(b.rawString(), textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive) < 0
            ? -1
            : (a.rawString().compare(b.rawString(), textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive) > 0 ? 1 : 0);
    if (sa || sb) {
        const Variant& s = sa ? a : b;
        const Variant& n = sa ? b : a;
        if (n.isEmpty()) {
            // Empty against a text is the empty text.
            const int c = s.rawString().isEmpty() ? 0 : 1;
            return sa ? c : -c;
        }
        double d = 0;
        // With literalSide, "5" against 9 compares as numbers and gives -1. Without it, or when
        // the text is not a number, the types alone decide and the text is greater.
        if (literalSide && parseNumber(s.rawString(), d)) {
            const double x = sa ? d : n.toDouble();
            const double y = sa ? n.toDouble() : d;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // A number is less than any text.
        return sa ? 1 : -1;
    }
    if (!a.isNumeric() || !b.isNumeric())
        raiseError(13);
    if (intRank(a.type()) && intRank(b.type())) {
        const int64_t x = intValue(a);
        const int64_t y = intValue(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    if (isSinglePair(a, b)) {
        // A Single against a Single or a Double compares in single precision: CSng(0.1) = 0.1.
        const float fx = float(x);
        const float fy = float(y);
        return fx < fy ? -1 : (fx > fy ? 1 : 0);
    }
    return x < y ? -1 : (x > y ? 1 : 0);
}

// A Null on either side makes the answer Null rather than False. It has to be tested before
// compareValues, which raises 94 for it.
Variant compareOp(CmpOp op, const Variant& ain, const Variant& bin, bool literalSide)
{
    const Variant& a = ain.deref();
    const Variant& b = bin.deref();
    int c;
    if ((a.type() == VarType::Long || a.type() == VarType::Integer)
        && (b.type() == VarType::Long || b.type() == VarType::Integer)) {
        c = a.rawInt() < b.rawInt() ? -1 : (a.rawInt() > b.rawInt() ? 1 : 0);
    } else {
        if (a.isNull() || b.isNull())
            return Variant::null();
        c = compareValues(a, b, literalSide);
    }
    switch (op) {
    case CmpOp::Eq: return Variant::boolean(c == 0);
    case CmpOp::Ne: return Variant::boolean(c != 0);
    case CmpOp::Lt: return Variant::boolean(c < 0);
    case CmpOp::Gt: return Variant::boolean(c > 0);
    case CmpOp::Le: return Variant::boolean(c <= 0);
    case CmpOp::Ge: return Variant::boolean(c >= 0);
    }
    return Variant::boolean(false);
}

// Compares identity, not content: two separate objects with equal default values are not the same.
// Raises 424 unless both sides are objects.
bool sameObject(const Variant& ain, const Variant& bin)
{
    const Variant& a = ain.deref();
    const Variant& b = bin.deref();
    if (!a.isObject() || !b.isObject())
        raiseError(424);
    return a.rawObject() == b.rawObject();
}

} // namespace korva::vbscript
