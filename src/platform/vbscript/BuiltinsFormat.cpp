// FormatNumber, FormatCurrency, FormatPercent and FormatDateTime, in US English conventions.
#include "platform/vbscript/Builtins.h"

#include "platform/vbscript/DateTime.h"

#include <cmath>

namespace korva::vbscript {

namespace {

// The same value as the script constant vbUseDefault.
constexpr int tristateDefault = -2;

// The starting values are what applies when a script leaves an argument out or passes the default.
struct NumberStyle {
    int digits = 2;
    bool leadingDigit = true;
    bool parens = false;
    bool group = true;
};

// Reads four arguments in a row from first on: digit count, leading digit, parentheses, grouping.
// All of them may be absent.
NumberStyle styleArgs(const Args& a, size_t first)
{
    NumberStyle st;
    // -1 asks for the default and is also what an absent argument reads as; both leave the 2
    // digits of NumberStyle.
    const int32_t digits = argLong(a, first, -1);
    if (digits < -1 || digits > 255)
        raiseError(5);
    if (digits >= 0)
        st.digits = digits;
    auto tri = [&](size_t i, bool fallback) {
        const int32_t v = argLong(a, i, tristateDefault);
        // Any value but 0 and -2 means yes, so True (-1) and 1 do the same.
        return v == tristateDefault ? fallback : v != 0;
    };
    st.leadingDigit = tri(first + 1, true);
    st.parens = tri(first + 2, false);
    st.group = tri(first + 3, true);
    return st;
}

QString formatted(double value, const NumberStyle& st, const QString& prefix, const QString& suffix)
{
    const double r = bankersRound(value, st.digits);
    // The sign is taken after rounding, so -0.004 with two digits prints as 0.00 and not as -0.00.
    const bool negative = r < 0;
    QString digits = QString::number(std::fabs(r), 'f', st.digits);
    QString whole = digits;
    QString frac;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    // With 0 digits there is no point in the text, and all of it stays in whole.
    if (dot >= 0) {
        whole = digits.left(dot);
        frac = digits.mid(dot);
    }
    // Commas go in from the right, so earlier inserts do not shift later positions: 1234567 gets
    // one at 4, then at 1, and becomes 1,234,567. Stopping at 0 keeps 123456 from starting with a
    // comma.
    if (st.group)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    // The zero goes only if a fraction follows: 0.5 becomes .50, but 0 without decimals stays 0.
    if (whole == QLatin1String("0") && !frac.isEmpty() && !st.leadingDigit)
        whole.clear();
    const QString body = prefix + whole + frac + suffix;
    if (!negative)
        return body;
    // The sign goes outside prefix and suffix: -5 as currency is ($5.00) or -$5.00.
    if (st.parens)
        return QLatin1Char('(') + body + QLatin1Char(')');
    return QLatin1Char('-') + body;
}

// The value as a number: Null and texts that are no number are Type mismatch.
double numberArg(const Args& a)
{
    const Variant& v = a[0].deref();
    if (v.isNull())
        raiseError(13);
    return v.toDouble();
}

Variant fnFormatNumber(Machine&, Args a)
{
    // The style is read before the value, so a bad digit count is reported ahead of a bad value.
    const NumberStyle st = styleArgs(a, 1);
    return Variant(formatted(numberArg(a), st, QString(), QString()));
}

Variant fnFormatCurrency(Machine&, Args a)
{
    const NumberStyle st = styleArgs(a, 1);
    return Variant(formatted(numberArg(a), st, QStringLiteral("$"), QString()));
}

Variant fnFormatPercent(Machine&, Args a)
{
    const NumberStyle st = styleArgs(a, 1);
    // Scaled before rounding, so the digits count decimals of the percentage: 0.125 gives 12.50%.
    return Variant(formatted(numberArg(a) * 100.0, st, QString(), QStringLiteral("%")));
}

Variant fnFormatDateTime(Machine&, Args a)
{
    // 0 to 4 are the values of vbGeneralDate to vbShortTime.
    const int32_t kind = argLong(a, 1, 0);
    if (kind < 0 || kind > 4)
        raiseError(5);
    const Variant& v = a[0].deref();
    if (v.isNull())
        raiseError(13);
    double d = 0;
    if (v.isString()) {
        if (!dates::parse(v.rawString(), d) && !parseNumber(v.rawString(), d))
            raiseError(13);
    } else {
        d = v.toDouble();
    }
    switch (kind) {
    case 1: {
        int y, m, dd;
        dates::split(d, y, m, dd);
        // Both names go in with one arg() call, which fills %1 and %2 in a single pass. The day is
        // not padded: Monday, January 1, 2024.
        return Variant(QStringLiteral("%1, %2 %3, %4")
                           .arg(dates::weekdayName(dates::weekday(d), false), dates::monthName(m, false))
                           .arg(dd)
                           .arg(y));
    }
    case 2:
        return Variant(dates::dateText(d));
    case 3:
        return Variant(dates::timeText(d));
    case 4: {
        int h, mi, s;
        dates::splitTime(d, h, mi, s);
        // 24-hour time, both parts padded to two digits and the seconds left out: five past nine
        // is 09:05.
        return Variant(QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0')));
    }
    default: // 0, vbGeneralDate
        return Variant(dates::text(d));
    }
}

// The 5 is the value plus the four arguments that styleArgs reads.
constexpr Builtin table[] = {
    {"formatnumber", fnFormatNumber, 1, 5},
    {"formatcurrency", fnFormatCurrency, 1, 5},
    {"formatpercent", fnFormatPercent, 1, 5},
    {"formatdatetime", fnFormatDateTime, 1, 2},
};

} // namespace

std::span<const Builtin> formatBuiltins()
{
    return table;
}

} // namespace korva::vbscript
