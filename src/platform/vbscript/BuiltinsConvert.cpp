// Conversions: CStr, CInt, CLng, CDbl, CSng, CBool, CDate, CByte, CCur, Hex, Oct, Fix, Int, Round.
#include "platform/vbscript/Builtins.h"

#include "platform/vbscript/DateTime.h"

#include <cmath>

namespace korva::vbscript {

namespace {

// Reads a[0] without a test, which rests on every entry in the table below asking for at least one
// argument.
const Variant& arg(const Args& a)
{
    return a[0].deref();
}

Variant fnCStr(Machine&, Args a)
{
    return Variant(arg(a).toString());
}

Variant fnCInt(Machine&, Args a)
{
    return Variant::integer(arg(a).toInteger());
}

Variant fnCLng(Machine&, Args a)
{
    return Variant::longInt(arg(a).toLong());
}

Variant fnCDbl(Machine&, Args a)
{
    return Variant::real(arg(a).toDouble());
}

Variant fnCSng(Machine&, Args a)
{
    const double d = arg(a).toDouble();
    // Tested on the double, before the cast: converting a double beyond the range of float is
    // undefined. 1E39 raises Overflow here.
    if (std::fabs(d) > 3.402823466e38)
        raiseError(6);
    return Variant::single(float(d));
}

Variant fnCBool(Machine&, Args a)
{
    return Variant::boolean(arg(a).toBool());
}

Variant fnCByte(Machine&, Args a)
{
    // Taken before the range test, because True counts as -1 as a number and would be refused as
    // negative.
    if (arg(a).type() == VarType::Boolean)
        return Variant::byte(arg(a).rawBool() ? 255 : 0); // True is all bits set
    const int32_t v = arg(a).toLong();
    // Must come before the cast, which would quietly wrap 256 to 0.
    if (v < 0 || v > 255)
        raiseError(6);
    return Variant::byte(uint8_t(v));
}

Variant fnCCur(Machine&, Args a)
{
    const double d = arg(a).toDouble();
    // Currency is held as a whole count of ten-thousandths: 1.5 becomes 15000. A half goes to the
    // even neighbour, so 0.03125 scales to 312.5 and is kept as 312.
    const double scaled = bankersRound(d * 10000.0);
    // Written as a negated comparison so that NaN raises Overflow too. The bound lies just under
    // 2^63, which keeps the cast to int64_t defined.
    if (!(std::fabs(scaled) < 9.2e18))
        raiseError(6);
    return Variant::currency(int64_t(scaled));
}

Variant fnCDate(Machine&, Args a)
{
    const Variant& v = arg(a);
    // A text is tried as a date first and only then as a number, which is taken as a date serial.
    // A text that is neither is Type mismatch.
    if (v.isString()) {
        double d = 0;
        if (dates::parse(v.rawString(), d))
            return Variant::date(d);
        if (parseNumber(v.rawString(), d))
            return Variant::date(d);
        raiseError(13);
    }
    if (v.isNull())
        raiseError(94);
    return Variant::date(v.toDouble());
}

// Writes the two's complement bits of the rounded value in the given base. Null gives Null back
// instead of an error.
Variant radixText(Args a, int base)
{
    const Variant& v = arg(a);
    if (v.isNull())
        return Variant::null();
    const double d = v.toDouble();
    const double r = bankersRound(d);
    // The range is that of Long and is tested after rounding, so 2147483647.4 still passes. The
    // negated form also stops NaN.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raiseError(6);
    uint32_t bits;
    const bool narrow = v.type() == VarType::Integer || v.type() == VarType::Byte || v.type() == VarType::Boolean;
    // A negative value of a narrow type shows 16 bits, any other 32: Hex of the Integer -1 is
    // FFFF, of the Long -1 FFFFFFFF.
    if (r < 0)
        bits = narrow && r >= -32768 ? uint32_t(uint16_t(int16_t(r))) : uint32_t(int32_t(r));
    else
        bits = uint32_t(r);
    return Variant(QString::number(bits, base).toUpper());
}

Variant fnHex(Machine&, Args a) { return radixText(a, 16); }
Variant fnOct(Machine&, Args a) { return radixText(a, 8); }

// Fix and Int keep the type of their argument; texts become Double.
Variant wholePart(Args a, bool floorIt)
{
    // floorIt tells Int from Fix, and they differ only below zero: for -2.5 Int gives -3 and Fix
    // gives -2.
    const Variant& v = arg(a);
    switch (v.type()) {
    case VarType::Null:
        return v;
    // Empty and Boolean are the kinds that do not keep their type: both come back as Integer.
    case VarType::Empty:
        return Variant::integer(0);
    case VarType::Boolean:
        return Variant::integer(v.rawBool() ? -1 : 0);
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return v;
    case VarType::Single:
        return Variant::single(float(floorIt ? std::floor(v.rawDouble()) : std::trunc(v.rawDouble())));
    case VarType::Date:
        return Variant::date(floorIt ? std::floor(v.rawDouble()) : std::trunc(v.rawDouble()));
    case VarType::Currency: {
        const double d = v.toDouble();
        // Back to ten-thousandths after cutting: Int of -1.5 goes through -2 to -20000.
        return Variant::currency(int64_t((floorIt ? std::floor(d) : std::trunc(d)) * 10000));
    }
    default: {
        const double d = v.toDouble();
        return Variant::real(floorIt ? std::floor(d) : std::trunc(d));
    }
    }
}

Variant fnFix(Machine&, Args a) { return wholePart(a, false); }
Variant fnInt(Machine&, Args a) { return wholePart(a, true); }

Variant fnRound(Machine&, Args a)
{
    // Read before the value, so a negative count raises error 5 even when the value is Null.
    const int32_t digits = argLong(a, 1, 0);
    if (digits < 0)
        raiseError(5);
    const Variant& v = arg(a);
    switch (v.type()) {
    case VarType::Null:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
    case VarType::Boolean:
        return v;
    case VarType::Empty:
        return Variant::integer(0);
    case VarType::Single:
        return Variant::single(float(bankersRound(v.rawDouble(), digits)));
    case VarType::Currency:
        // Currency has four decimals, so a larger count is cut to 4 and changes nothing.
        return Variant::currency(int64_t(bankersRound(v.toDouble(), std::min(digits, 4)) * 10000));
    case VarType::Date:
        return Variant::date(bankersRound(v.rawDouble(), digits));
    default:
        return Variant::real(bankersRound(v.toDouble(), digits));
    }
}

constexpr Builtin table[] = {
    {"cstr", fnCStr, 1, 1},
    {"cint", fnCInt, 1, 1},
    {"clng", fnCLng, 1, 1},
    {"cdbl", fnCDbl, 1, 1},
    {"csng", fnCSng, 1, 1},
    {"cbool", fnCBool, 1, 1},
    {"cbyte", fnCByte, 1, 1},
    {"ccur", fnCCur, 1, 1},
    {"cdate", fnCDate, 1, 1},
    {"hex", fnHex, 1, 1},
    {"oct", fnOct, 1, 1},
    {"fix", fnFix, 1, 1},
    {"int", fnInt, 1, 1},
    {"round", fnRound, 1, 2},
};

} // namespace

// The span points at a table of static storage, so it stays valid for the whole run.
std::span<const Builtin> conversionBuiltins()
{
    return table;
}

} // namespace korva::vbscript
