// Text functions: Len, Left, Mid, InStr, Replace, Split, Join and the rest.
#include "platform/vbscript/Builtins.h"

#include <QStringList>

#include <algorithm>

namespace korva::vbscript {

namespace {

// An index past the end answers false, so an optional argument can be asked about without checking
// the count first.
bool isNullArg(const Args& a, size_t i)
{
    return i < a.size() && a[i].deref().isNull();
}

// The other arguments are checked before a Null text gives Null.
Qt::CaseSensitivity compareMode(const Args& a, size_t i)
{
    // A missing mode counts as 0, a case-sensitive comparison; anything but 0 and 1 is error 5.
    const int32_t mode = argLong(a, i, 0);
    if (mode != 0 && mode != 1)
        raiseError(5);
    return mode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

int32_t nonNegative(const Args& a, size_t i)
{
    const int32_t n = argLong(a, i);
    if (n < 0)
        raiseError(5);
    return n;
}

Variant textArray(const QStringList& parts)
{
    // Three parts give upper bound 2; an empty list gives bound -1 and an array with no items.
    ArrayData* arr = ArrayData::create({int32_t(parts.size()) - 1});
    for (qsizetype i = 0; i < parts.size(); ++i)
        arr->items[size_t(i)] = Variant(parts[i]);
    return Variant::array(arr);
}

Variant fnLen(Machine&, Args a)
{
    if (isNullArg(a, 0))
        return Variant::null();
    // The length counts UTF-16 units, so a character outside the basic plane counts as two.
    return Variant::longInt(int32_t(argText(a, 0).size()));
}

Variant fnLeft(Machine&, Args a)
{
    // The length is checked before the text, so Left(Null, -1) is error 5 while Left(Null, 1) is
    // Null. A length beyond the end returns the whole text.
    const int32_t n = nonNegative(a, 1);
    if (isNullArg(a, 0))
        return Variant::null();
    return Variant(argText(a, 0).left(n));
}

Variant fnRight(Machine&, Args a)
{
    const int32_t n = nonNegative(a, 1);
    if (isNullArg(a, 0))
        return Variant::null();
    return Variant(argText(a, 0).right(n));
}

Variant fnMid(Machine&, Args a)
{
    // A Null start or length is an error; only a Null text gives Null.
    refuseNull(a, {1, 2});
    const int32_t start = argLong(a, 1);
    if (start < 1)
        raiseError(5);
    // For QString::mid, -1 means everything to the end, so it stands for a missing length.
    const int32_t length = isMissing(a, 2) ? -1 : nonNegative(a, 2);
    if (isNullArg(a, 0))
        return Variant::null();
    const QString s = argText(a, 0);
    // Script positions count from 1: Mid("abcdef", 3, 2) becomes mid(2, 2) and gives "cd".
    return Variant(s.mid(start - 1, length));
}

Variant fnInStr(Machine&, Args a)
{
    // InStr([start, ]string1, string2[, compare])
    size_t first = 0;
    int32_t start = 1;
    // The argument count decides the layout: with two there is no start, with three or four the
    // first is the start. A compare mode can therefore only be given together with a start.
    if (a.size() >= 3) {
        refuseNull(a, {0, 3});
        start = argLong(a, 0);
        first = 1;
    }
    if (start < 1)
        raiseError(5);
    const Qt::CaseSensitivity cs = compareMode(a, first + 2);
    if (isNullArg(a, first) || isNullArg(a, first + 1))
        return Variant::null();
    const QString s = argText(a, first);
    const QString find = argText(a, first + 1);
    // This goes before the empty search text, so InStr(4, "abc", "") is 0 while InStr(3, "abc",
    // "") is 3.
    if (start > s.size())
        return Variant::longInt(0);
    if (find.isEmpty())
        return Variant::longInt(start);
    const qsizetype at = s.indexOf(find, start - 1, cs);
    // indexOf counts from 0 and gives -1 for no match, so adding 1 yields both the script's
    // position and its 0.
    return Variant::longInt(int32_t(at + 1));
}

Variant fnInStrRev(Machine&, Args a)
{
    refuseNull(a, {2, 3});
    // -1, also the default, means the end of the text; 0 and other negative values are refused.
    int32_t start = argLong(a, 2, -1);
    if (start == 0 || start < -1)
        raiseError(5);
    const Qt::CaseSensitivity cs = compareMode(a, 3);
    // Unlike InStr, a Null text is an error here, not a Null result.
    const QString s = argText(a, 0);
    const QString find = argText(a, 1);
    if (start == -1)
        start = int32_t(s.size());
    if (start > s.size())
        return Variant::longInt(0);
    if (find.isEmpty())
        return Variant::longInt(start);
    // A match must end at or before start, so its first character lies no later than start - size.
    // InStrRev("abcabc", "bc", 5) searches back from index 3, finds index 1 and gives 2.
    const qsizetype from = start - find.size();
    // A negative index would make lastIndexOf count from the end of the text, so it is answered as
    // no match here.
    if (from < 0)
        return Variant::longInt(0);
    const qsizetype at = s.lastIndexOf(find, from, cs);
    return Variant::longInt(int32_t(at + 1));
}

Variant fnReplace(Machine&, Args a)
{
    refuseNull(a, {0, 1, 2, 3, 4, 5}); // a Null text is an error here, not a Null result
    const QString s = argText(a, 0);
    const QString find = argText(a, 1);
    const QString with = argText(a, 2);
    const int32_t start = argLong(a, 3, 1);
    int32_t count = argLong(a, 4, -1);
    if (start < 1 || count < -1)
        raiseError(5);
    const Qt::CaseSensitivity cs = compareMode(a, 5);
    // The text before start is dropped from the result too: Replace("abcabc", "b", "x", 3) gives
    // "caxc".
    QString src = s.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return Variant(src);
    QString out;
    qsizetype pos = 0;
    // A count of -1 never reaches 0, so it replaces all matches. The search runs over src, not
    // out, so inserted text is not searched again: replacing "aa" by "a" in "aaa" gives "aa".
    while (count != 0) {
        const qsizetype at = src.indexOf(find, pos, cs);
        if (at < 0)
            break;
        out += QStringView(src).mid(pos, at - pos);
        out += with;
        pos = at + find.size();
        if (count > 0)
            --count;
    }
    out += QStringView(src).mid(pos);
    return Variant(out);
}

Variant fnSplit(Machine&, Args a)
{
    refuseNull(a, {0, 1, 2, 3});
    const QString s = argText(a, 0);
    const QString delim = isMissing(a, 1) ? QStringLiteral(" ") : argText(a, 1);
    int32_t count = argLong(a, 2, -1);
    if (count < -1)
        raiseError(5);
    const Qt::CaseSensitivity cs = compareMode(a, 3);
    QStringList parts;
    if (s.isEmpty() || count == 0)
        return textArray(parts);
    // An empty delimiter would match without moving pos and the loop below would never end, so the
    // whole text becomes the one part.
    if (delim.isEmpty()) {
        parts << s;
        return textArray(parts);
    }
    qsizetype pos = 0;
    for (;;) {
        // The count limits the parts, and the last one takes the rest unsplit: Split("a,b,c", ",",
        // 2) gives "a" and "b,c".
        if (count > 0 && parts.size() == count - 1) {
            parts << s.mid(pos);
            break;
        }
        const qsizetype at = s.indexOf(delim, pos, cs);
        // The rest is added even when it is empty, so "a," splits into "a" and an empty part.
        if (at < 0) {
            parts << s.mid(pos);
            break;
        }
        parts << s.mid(pos, at - pos);
        pos = at + delim.size();
    }
    return textArray(parts);
}

Variant fnJoin(Machine&, Args a)
{
    refuseNull(a, {0, 1});
    const Variant list = a[0].deref().valueOf();
    if (!list.isArray() || list.rawArray()->upper.size() > 1)
        raiseError(13);
    const QString delim = isMissing(a, 1) ? QStringLiteral(" ") : argText(a, 1);
    QString out;
    // A flag is needed because out may still be empty after the first item: joining "" and "a"
    // with "," must give ",a".
    bool first = true;
    for (const Variant& v : list.rawArray()->items) {
        if (!first)
            out += delim;
        first = false;
        if (v.isNull())
            raiseError(13); // Null has no text to join
        out += v.toString();
    }
    return Variant(out);
}

Variant fnFilter(Machine&, Args a)
{
    refuseNull(a, {1, 2, 3});
    const Variant& list = a[0].deref();
    if (!list.isArray() || list.rawArray()->upper.size() != 1)
        raiseError(13);
    const QString value = argText(a, 1);
    const bool include = isMissing(a, 2) ? true : a[2].deref().toBool();
    const Qt::CaseSensitivity cs = compareMode(a, 3);
    QStringList out;
    for (const Variant& v : list.rawArray()->items) {
        // A Null item counts as empty text here, while Join refuses it.
        const QString s = v.isNull() ? QString() : v.toString();
        // With include False the test turns round and keeps the items that do not contain the
        // value.
        if (s.contains(value, cs) == include)
            out << s;
    }
    return textArray(out);
}

Variant trimmed(Args a, bool left, bool right)
{
    if (isNullArg(a, 0))
        return Variant::null();
    const QString s = argText(a, 0);
    // Only the space character is trimmed; tabs and line breaks stay. Both loops stop when b and e
    // meet, so a text of spaces ends up empty.
    qsizetype b = 0;
    qsizetype e = s.size();
    while (left && b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (right && e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return Variant(s.mid(b, e - b));
}

Variant fnTrim(Machine&, Args a) { return trimmed(a, true, true); }
Variant fnLTrim(Machine&, Args a) { return trimmed(a, true, false); }
Variant fnRTrim(Machine&, Args a) { return trimmed(a, false, true); }

Variant fnUCase(Machine&, Args a)
{
    if (isNullArg(a, 0))
        return Variant::null();
    return Variant(argText(a, 0).toUpper());
}

Variant fnLCase(Machine&, Args a)
{
    if (isNullArg(a, 0))
        return Variant::null();
    return Variant(argText(a, 0).toLower());
}

constexpr int32_t maxBuiltText = 64 * 1024 * 1024; // Space and String refuse larger texts

Variant fnSpace(Machine&, Args a)
{
    const int32_t n = nonNegative(a, 0);
    // The limit is tested before the text is allocated.
    if (n > maxBuiltText)
        raiseError(14);
    return Variant(QString(n, QLatin1Char(' ')));
}

Variant fnString(Machine&, Args a)
{
    const int32_t n = nonNegative(a, 0);
    if (n > maxBuiltText)
        raiseError(14);
    if (isNullArg(a, 1))
        return Variant::null();
    const Variant& c = a[1].deref();
    QChar ch;
    if (c.isString()) {
        // Only the first character is repeated, so String(3, "xyz") gives "xxx"; an empty text has
        // none to repeat.
        if (c.rawString().isEmpty())
            raiseError(5);
        ch = c.rawString().at(0);
    } else {
        // A number is a character code that wraps at 256: 321 gives 65, the letter A.
        ch = QChar(ushort(c.toLong() & 0xFFFF) % 256);
    }
    return Variant(QString(n, ch));
}

Variant fnStrReverse(Machine&, Args a)
{
    if (isNullArg(a, 0))
        raiseError(94);
    QString s = argText(a, 0);
    std::reverse(s.begin(), s.end());
    return Variant(s);
}

Variant fnStrComp(Machine&, Args a)
{
    const Qt::CaseSensitivity cs = compareMode(a, 2);
    if (isNullArg(a, 0) || isNullArg(a, 1))
        return Variant::null();
    // compare may return any integer, so only its sign is passed on; narrowing the raw value to 16
    // bits could change it.
    const int c = argText(a, 0).compare(argText(a, 1), cs);
    return Variant::integer(int16_t(c < 0 ? -1 : (c > 0 ? 1 : 0)));
}

Variant fnAsc(Machine&, Args a)
{
    const QString s = argText(a, 0);
    if (s.isEmpty())
        raiseError(5);
    const ushort u = s.at(0).unicode();
    if (u < 256)
        return Variant::integer(int16_t(u));
    // Outside the single-byte range the code page has no number: answer "?".
    return Variant::integer(63);
}

Variant fnAscW(Machine&, Args a)
{
    const QString s = argText(a, 0);
    if (s.isEmpty())
        raiseError(5);
    // Units above 32767 come out negative, as 65535 gives -1; ChrW accepts those negative numbers
    // back.
    return Variant::integer(int16_t(s.at(0).unicode()));
}

Variant fnChr(Machine&, Args a)
{
    const int32_t c = argLong(a, 0);
    if (c < 0 || c > 255)
        raiseError(5);
    return Variant(QString(QChar(ushort(c))));
}

Variant fnChrW(Machine&, Args a)
{
    int32_t c = argLong(a, 0);
    // The range covers signed and unsigned forms of a 16-bit unit: -1 and 65535 give the same
    // character.
    if (c < -32768 || c > 65535)
        raiseError(5);
    if (c < 0)
        c += 65536;
    return Variant(QString(QChar(ushort(c))));
}

// The last two numbers are the least and greatest argument count. String reads a[1] and Join and
// Filter read a[0] without a check, which their minimums allow.
constexpr Builtin table[] = {
    {"len", fnLen, 1, 1},
    {"left", fnLeft, 2, 2},
    {"right", fnRight, 2, 2},
    {"mid", fnMid, 2, 3},
    {"instr", fnInStr, 2, 4},
    {"instrrev", fnInStrRev, 2, 4},
    {"replace", fnReplace, 3, 6},
    {"split", fnSplit, 1, 4},
    {"join", fnJoin, 1, 2},
    {"filter", fnFilter, 2, 4},
    {"trim", fnTrim, 1, 1},
    {"ltrim", fnLTrim, 1, 1},
    {"rtrim", fnRTrim, 1, 1},
    {"ucase", fnUCase, 1, 1},
    {"lcase", fnLCase, 1, 1},
    {"space", fnSpace, 1, 1},
    {"string", fnString, 2, 2},
    {"strreverse", fnStrReverse, 1, 1},
    {"strcomp", fnStrComp, 2, 3},
    {"asc", fnAsc, 1, 1},
    {"ascw", fnAscW, 1, 1},
    {"chr", fnChr, 1, 1},
    {"chrw", fnChrW, 1, 1},
};

} // namespace

std::span<const Builtin> stringBuiltins()
{
    return table;
}

} // namespace korva::vbscript
