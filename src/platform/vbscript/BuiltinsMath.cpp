// Maths: Abs, Sgn, Sqr, Exp, Log, the trigonometric functions, Rnd and Randomize.
#include "platform/vbscript/Builtins.h"

#include "platform/vbscript/Machine.h"

#include <cmath>

namespace korva::vbscript {

namespace {

// Null in, Null out; otherwise a Double result that must stay finite.
template<double (*F)(double)>
Variant real(Args a)
{
    const Variant& v = a[0].deref();
    if (v.isNull())
        return v;
    const double r = F(v.toDouble());
    // This catches both infinities: Exp(1000) overflows a double and raises error 6.
    if (std::isinf(r))
        raiseError(6);
    return Variant::real(r);
}

double checkedSqrt(double d)
{
    // std::sqrt of a negative number would give NaN, which the infinity test in real() does not
    // stop, so the range is checked first.
    if (d < 0)
        raiseError(5);
    return std::sqrt(d);
}

double checkedLog(double d)
{
    // Zero is refused here as well: std::log(0) is minus infinity, which real() would report as
    // error 6 instead of 5.
    if (d <= 0)
        raiseError(5);
    return std::log(d);
}

// The std functions are overloaded; each wrapper gives real() one exact function to take as its
// template argument.
double plainExp(double d) { return std::exp(d); }
double plainSin(double d) { return std::sin(d); }
double plainCos(double d) { return std::cos(d); }
double plainTan(double d) { return std::tan(d); }
double plainAtan(double d) { return std::atan(d); }

Variant fnSqr(Machine&, Args a) { return real<checkedSqrt>(a); }
Variant fnLog(Machine&, Args a) { return real<checkedLog>(a); }
Variant fnExp(Machine&, Args a) { return real<plainExp>(a); }
Variant fnSin(Machine&, Args a) { return real<plainSin>(a); }
Variant fnCos(Machine&, Args a) { return real<plainCos>(a); }
Variant fnTan(Machine&, Args a) { return real<plainTan>(a); }
Variant fnAtn(Machine&, Args a) { return real<plainAtan>(a); }

Variant fnAbs(Machine&, Args a)
{
    const Variant& v = a[0].deref();
    // The result keeps the argument's subtype where it can and widens only where the positive
    // value would not fit.
    switch (v.type()) {
    case VarType::Null:
        return v;
    case VarType::Empty:
        return Variant::integer(0);
    case VarType::Boolean:
        return Variant::integer(v.rawBool() ? 1 : 0);
    case VarType::Integer:
        // An Integer has no +32768, so this one value widens to Long; -5 stays an Integer and
        // gives 5.
        return v.rawInt() == -32768 ? Variant::longInt(32768) : Variant::integer(int16_t(std::abs(v.rawInt())));
    case VarType::Long:
        // std::abs(INT32_MIN) overflows, which is undefined, so it is tested first and answered as
        // a Double.
        return v.rawInt() == INT32_MIN ? Variant::real(2147483648.0) : Variant::longInt(std::abs(v.rawInt()));
    case VarType::Byte:
        return v;
    case VarType::Single:
        return Variant::single(float(std::fabs(v.rawDouble())));
    case VarType::Currency:
        return Variant::currency(v.rawCurrency() < 0 ? -v.rawCurrency() : v.rawCurrency());
    default:
        return Variant::real(std::fabs(v.toDouble()));
    }
}

Variant fnSgn(Machine&, Args a)
{
    const Variant& v = a[0].deref();
    // Abs hands Null back, but here it is error 94.
    if (v.isNull())
        raiseError(94);
    const double d = v.toDouble();
    return Variant::integer(int16_t(d > 0 ? 1 : (d < 0 ? -1 : 0)));
}

Variant fnRnd(Machine& m, Args a)
{
    // No argument counts as 1.0. The machine keeps the generator's state; the result is narrowed
    // to Single.
    return Variant::single(float(m.randomNext(isMissing(a, 0) ? 1.0 : a[0].deref().toDouble())));
}

Variant fnRandomize(Machine& m, Args a)
{
    m.randomize(argNumber(a, 0), isMissing(a, 0));
    return Variant();
}

// Each row gives the name in lower case, the function, and its least and greatest argument count.
// Functions that read a[0] unchecked rely on the minimum of 1.
constexpr Builtin table[] = {
    {"abs", fnAbs, 1, 1},
    {"sgn", fnSgn, 1, 1},
    {"sqr", fnSqr, 1, 1},
    {"exp", fnExp, 1, 1},
    {"log", fnLog, 1, 1},
    {"sin", fnSin, 1, 1},
    {"cos", fnCos, 1, 1},
    {"tan", fnTan, 1, 1},
    {"atn", fnAtn, 1, 1},
    {"rnd", fnRnd, 0, 1},
    {"randomize", fnRandomize, 0, 1},
};

} // namespace

std::span<const Builtin> mathBuiltins()
{
    return table;
}

} // namespace korva::vbscript
