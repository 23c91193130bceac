/*
 * Carries out the parts of the script value that need more than a copy of bits: shared ownership,
 * the language's conversions, array storage and the reading and writing of numbers as text.
 * Conversions switch on the type tag; an object is first replaced by its default property, and a
 * text goes through the number parser, then the date parser. Failures leave as a thrown
 * ScriptError with the language's error number, so a conversion that returns has succeeded.
 * Objects and arrays carry their own count, which each owning value raises once and lowers once.
 */
#include "platform/vbscript/Variant.h"

#include "common/NumberText.h"

#include "platform/vbscript/DateTime.h"
#include "platform/vbscript/ErrorText.h"
#include "platform/vbscript/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace korva::vbscript {

namespace {

// A whole number as decimal text, straight into the string: scripts turn counters into text
// often ("k" & i), and the general number formatting costs many times more.
QString wholeText(int32_t v)
{
    char16_t digits[wholeTextMax];
    char16_t* const end = digits + wholeTextMax;
    const char16_t* p = wholeDigits(v, end);
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

} // namespace

// Two digits at a time: the pairs "00" to "99" in a row.
char16_t* wholeDigits(int32_t v, char16_t* end)
{
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    char16_t* p = end;
    // Negating in unsigned arithmetic also works for -2147483648, whose positive value does not
    // fit int32_t; its text fills all 11 characters.
    uint32_t u = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
    while (u >= 100) {
        // For 1234 the first pass writes "34" and leaves 12, which the branch after the loop
        // writes as one pair. A remainder below 10 gets a single digit, so no leading zero appears
        // and 0 gives "0".
        const uint32_t pair = (u % 100) * 2;
        u /= 100;
        *--p = char16_t(pairs[pair + 1]);
        *--p = char16_t(pairs[pair]);
    }
    if (u >= 10) {
        *--p = char16_t(pairs[u * 2 + 1]);
        *--p = char16_t(pairs[u * 2]);
    } else {
        *--p = char16_t(u'0' + u);
    }
    if (v < 0)
        *--p = u'-';
    return p;
}

// The line stays 0 here, since a value does not know where it is used. Because this never returns,
// the switch cases that call it need no break.
void raiseError(int number, const QString& description)
{
    ScriptError e;
    e.number = number;
    e.description = description.isEmpty() ? errorText(number) : description;
    throw e;
}

Variant Variant::object(Object* o)
{
    Variant v = withType(VarType::Object);
    v.m_u.obj = o;
    if (o)
        o->retain();
    return v;
}

// The array must not be null. A new one arrives with count 0, and the value made here becomes its
// first owner.
Variant Variant::array(ArrayData* a)
{
    Variant v = withType(VarType::Array);
    v.m_u.arr = a;
    a->retain();
    return v;
}

// Leaves the type tag as it was, so the caller must reset it at once, as clear() does; otherwise
// the destructor would release the same data again.
void Variant::release()
{
    switch (m_type) {
    case VarType::String:
        m_u.s.~QString();
        break;
    case VarType::Object:
        if (m_u.obj)
            m_u.obj->release();
        break;
    case VarType::Array:
        m_u.arr->release();
        break;
    default:
        break;
    }
}

Variant& Variant::assignShared(const Variant& o)
{
    if (this != &o) {
        // The copy is taken before clearing because o may live inside what this value owns:
        // assigning an array's own element to the variable holding the array would otherwise read
        // freed memory.
        Variant tmp(o);
        clear();
        moveFrom(tmp);
    }
    return *this;
}

void Variant::copyShared(const Variant& o)
{
    m_type = o.m_type;
    switch (m_type) {
    case VarType::String:
        // The union member is not a live QString yet, so it is constructed in place; plain
        // assignment would treat stray bits as a string to be freed.
        new (&m_u.s) QString(o.m_u.s);
        break;
    case VarType::Object:
        m_u.obj = o.m_u.obj;
        if (m_u.obj)
            m_u.obj->retain();
        break;
    // Only Array is left here, as copyFrom sends just the three owning types.
    default:
        m_u.arr = o.m_u.arr;
        m_u.arr->retain();
        break;
    }
}

bool Variant::isNumeric() const
{
    switch (m_type) {
    case VarType::Empty:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date:
    case VarType::Boolean:
    case VarType::Byte:
        return true;
    default:
        return false;
    }
}

// The default property may itself be an object, so the call repeats until a plain value comes out.
// Nothing raises 91.
Variant Variant::valueOf() const
{
    const Variant& v = deref();
    if (v.m_type != VarType::Object)
        return v;
    if (!v.m_u.obj)
        raiseError(91);
    return v.m_u.obj->getDefault({}).valueOf();
}

double Variant::toDouble() const
{
    switch (m_type) {
    case VarType::Empty:
        return 0;
    case VarType::Boolean:
        return m_u.b ? -1 : 0;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return m_u.i;
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        return m_u.d;
    case VarType::Currency:
        return double(m_u.cy) / 10000.0;
    case VarType::String: {
        double d = 0;
        // Numbers are tried before dates, so a text that reads both ways counts as a number.
        if (parseNumber(m_u.s, d))
            return d;
        if (dates::parse(m_u.s, d))
            return d;
        raiseError(13);
    }
    case VarType::Null:
        raiseError(94);
    case VarType::Object:
    case VarType::Ref:
        return valueOf().toDouble();
    default:
        raiseError(13);
    }
}

int32_t Variant::toLong() const
{
    switch (m_type) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return m_u.i;
    case VarType::Boolean:
        return m_u.b ? -1 : 0;
    case VarType::Empty:
        return 0;
    default:
        break;
    }
    const double d = bankersRound(toDouble());
    // Written as a negated range test so that NaN, which fails every comparison, also raises
    // Overflow instead of reaching the cast. The test follows the rounding: 2147483647.4 still
    // fits, 2147483647.5 does not.
    if (!(d >= -2147483648.0 && d <= 2147483647.0))
        raiseError(6);
    return int32_t(d);
}

int16_t Variant::toInteger() const
{
    const int32_t l = toLong();
    if (l < -32768 || l > 32767)
        raiseError(6);
    return int16_t(l);
}

bool Variant::toBool() const
{
    switch (m_type) {
    case VarType::Boolean:
        return m_u.b;
    case VarType::String: {
        bool b = false;
        // Texts other than the Boolean words must read as a number or date: "0" is False, "2" is
        // True, and "abc" raises 13.
        return parseBooleanText(m_u.s, b) ? b : toDouble() != 0;
    }
    default:
        return toDouble() != 0;
    }
}

QString Variant::toString() const
{
    switch (m_type) {
    case VarType::String:
        return m_u.s;
    case VarType::Empty:
        return QString();
    case VarType::Boolean:
        return m_u.b ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return wholeText(m_u.i);
    case VarType::Double:
        return numberText(m_u.d);
    case VarType::Single:
        return singleText(float(m_u.d));
    case VarType::Currency:
        return currencyText(m_u.cy);
    case VarType::Date:
        return dates::text(m_u.d);
    case VarType::Null:
        raiseError(94);
    case VarType::Error:
        return QStringLiteral("Error %1").arg(m_u.i);
    case VarType::Object:
    case VarType::Ref:
        return valueOf().toString();
    default:
        raiseError(13);
    }
}

// The pointer may differ from the one held before the call, so use the returned one. Elements are
// copied as values: a nested array stays shared until it is written to in turn.
ArrayData* Variant::mutableArray()
{
    Q_ASSERT(m_type == VarType::Array);
    if (m_u.arr->refCount() > 1) {
        auto* copy = new ArrayData(*m_u.arr);
        copy->retain();
        m_u.arr->release();
        m_u.arr = copy;
    }
    return m_u.arr;
}

ArrayData* ArrayData::create(const std::vector<int32_t>& upperBounds)
{
    size_t n = upperBounds.empty() ? 0 : 1; // no bounds: a dynamic array not yet sized
    for (int32_t u : upperBounds) {
        if (u < -1)
            raiseError(9);
        // Bounds {2, 3} make 3 * 4 = 12 elements, and a bound of -1 makes a dimension with none.
        // Checking the size after each dimension stops the product long before it could wrap.
        n *= size_t(u + 1);
        if (n > 64u * 1024 * 1024)
            raiseError(7);
    }
    auto* a = new ArrayData;
    a->upper = upperBounds;
    a->items.resize(n);
    return a;
}

size_t ArrayData::flatIndex(const Variant* idx, size_t n) const
{
    if (n != upper.size())
        raiseError(9);
    size_t flat = 0;
    size_t stride = 1;
    for (size_t k = 0; k < n; ++k) {
        const int32_t i = idx[k].deref().toLong();
        if (i < 0 || i > upper[k])
            raiseError(9);
        // With upper bounds {2, 3}, index (1, 2) lands at 1 * 1 + 2 * 3 = 7. Indexes are converted
        // first, so 1.5 means 2.
        flat += size_t(i) * stride;
        stride *= size_t(upper[k] + 1);
    }
    return flat;
}

QString numberText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return cstr(d);
}

QString singleText(float f)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7G", double(f));
    return QString::fromLatin1(buf);
}

QString currencyText(int64_t scaled)
{
    const bool neg = scaled < 0;
    // Adding 1 before negating keeps the smallest int64_t from overflowing. For -12500 this gives
    // 12500, then "1" and the fraction "2500", trimmed to "-1.25".
    const uint64_t a = neg ? uint64_t(-(scaled + 1)) + 1 : uint64_t(scaled);
    QString s = QString::number(a / 10000);
    uint64_t frac = a % 10000;
    if (frac) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return neg ? QLatin1Char('-') + s : s;
}

// The whole text must match, blanks included; out is left alone when it does not.
bool parseBooleanText(const QString& text, bool& out)
{
    for (const bool value : {true, false}) {
        const QStringView word = value ? u"true" : u"false";
        const QStringView hashed = value ? u"#true#" : u"#false#";
        if (text.compare(word, Qt::CaseInsensitive) == 0 || text.compare(hashed, Qt::CaseInsensitive) == 0) {
            out = value;
            return true;
        }
    }
    return false;
}

// The text is rewritten into buf in plain form and converted at the end: "-$1,234.50" becomes
// "-1234.50". Anything left over after the number makes it fail.
bool parseNumber(const QString& text, double& out)
{
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end && (p->isSpace()))
        ++p;
    while (end > p && (end - 1)->isSpace())
        --end;
    if (p == end)
        return false;
    if (*p == QLatin1Char('&') && end - p > 1) {
        const QChar k = p[1].toUpper();
        // An ampersand without a letter means octal too: "&17" is 15.
        int base = 8;
        const QChar* q = p + 1;
        if (k == QLatin1Char('H')) {
            base = 16;
            ++q;
        } else if (k == QLatin1Char('O')) {
            ++q;
        }
        if (q == end)
            return false;
        quint64 v = 0;
        for (; q < end; ++q) {
            const int digit = q->isDigit() ? q->unicode() - '0'
                                           : (q->toUpper().unicode() >= 'A' && q->toUpper().unicode() <= 'F'
                                                  ? q->toUpper().unicode() - 'A' + 10
                                                  : 99);
            if (digit >= base)
                return false;
            v = v * base + digit;
            // Checked at each digit, so v cannot outgrow its 64 bits however long the text is.
            if (v > 0xFFFFFFFFull)
                return false;
        }
        // Hex and octal texts are 32-bit patterns: &HFFFFFFFF is -1; four digits or fewer are 16-bit.
        if (v <= 0xFFFF && end - p <= 6)
            out = double(int16_t(uint16_t(v)));
        else
            out = double(int32_t(uint32_t(v)));
        return true;
    }
    QByteArray buf;
    buf.reserve(end - p);
    // A formatted amount reads back: "(1.5)" is negative, "$" may follow the sign.
    if (*p == QLatin1Char('(') && end - p > 2 && *(end - 1) == QLatin1Char(')')) {
        buf.append('-');
        ++p;
        --end;
    } else if (*p == QLatin1Char('+') || *p == QLatin1Char('-')) {
        buf.append(char(p->unicode()));
        ++p;
        while (p < end && p->isSpace())
            ++p;
    }
    if (p < end && *p == QLatin1Char('$'))
        ++p;
    bool digits = false;
    bool point = false;
    for (; p < end; ++p) {
        const ushort c = p->unicode();
        if (c >= '0' && c <= '9') {
            buf.append(char(c));
            digits = true;
        } else if (c == ',' && digits && !point) {
            // Commas are skipped without checking the grouping, so "1,2,3" reads as 123; one
            // before the first digit or after the point ends the number.
            continue;
        } else if (c == '.' && !point) {
            buf.append('.');
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    if (p < end && (p->toUpper() == QLatin1Char('E') || p->toUpper() == QLatin1Char('D'))) {
        // D marks an exponent as E does, but the conversion below knows only "e".
        buf.append('e');
        ++p;
        if (p < end && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
            buf.append(char(p->unicode()));
            ++p;
        }
        bool expDigits = false;
        for (; p < end && p->isDigit(); ++p) {
            buf.append(char(p->unicode()));
            expDigits = true;
        }
        if (!expDigits)
            return false;
    }
    if (p != end)
        return false;
    bool ok = false;
    out = buf.toDouble(&ok);
    // A number too large for a double is still accepted, as infinity.
    return ok || std::isinf(out);
}

// Ties go to the even neighbour: with digits 0, 2.5 gives 2 and 3.5 gives 4.
double bankersRound(double d, int digits)
{
    return roundHalfEven(d, digits);
}

} // namespace korva::vbscript
