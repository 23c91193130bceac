#include "common/SafeVal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>

#include <QVarLengthArray>

namespace korva {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The characters that survive normalisation unchanged; "+" only as an exponent's sign.
template <class Text> bool isKept(const Text& text, qsizetype i)
{
    const QChar c = text.at(i);
    return isDigit(c) || c == u'-' || c == u' ' || c == u'E'
        || (c == u'+' && i > 0 && QChar(text.at(i - 1)) == u'E');
}

bool isThousandsMark(QChar c) { return c == u'`' || c == u'\'' || c == u'"' || c == u',' || c == u'.'; }

// Exact powers of ten: a whole number below 2^53 divided by one of them is the correctly rounded
// value of the decimal, the same double the full conversion gives.
constexpr double exactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int exactDigits = 15;

// The number reader for normalised texts, the characters given by at(i) for i below n. Short
// numbers without exponent, the usual stored value, are computed in one pass over the
// characters; any other is gathered into a plain ASCII text (on the stack for any usual number)
// and converted once.
template <class At> double readNormalized(qsizetype n, At at)
{
    qsizetype i = 0;
    while (i < n && at(i) == u' ')
        ++i;
    const bool negative = i < n && at(i) == u'-';
    if (negative)
        ++i;
    const qsizetype from = i;
    uint64_t whole = 0;
    int digitCount = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = at(i);
        if (c == u' ')
            continue;
        if (isDigit(c)) {
            if (++digitCount <= exactDigits)
                whole = whole * 10 + (c.unicode() - u'0');
            if (point)
                ++fractionDigits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digitCount == 0)
        return 0;
    // The exponent counts only when digits follow its optional sign.
    qsizetype to = i;
    if (i < n && at(i) == u'E') {
        qsizetype j = i + 1;
        while (j < n && at(j) == u' ')
            ++j;
        if (j < n && (at(j) == u'+' || at(j) == u'-'))
            ++j;
        for (; j < n; ++j) {
            const QChar c = at(j);
            if (c == u' ')
                continue;
            if (!isDigit(c))
                break;
            to = j + 1;
        }
    }
    if (to == i && digitCount <= exactDigits && fractionDigits < int(std::size(exactPowersOfTen))) {
        const double value = double(whole) / exactPowersOfTen[fractionDigits];
        return value == 0 ? 0.0 : (negative ? -value : value);
    }
    QVarLengthArray<char, 64> number;
    if (negative)
        number.append('-');
    for (qsizetype k = from; k < to; ++k) {
        const QChar c = at(k);
        if (c != u' ')
            number.append(c == u'E' ? 'e' : static_cast<char>(c.unicode()));
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc())
        return 0;
    return value == 0 ? 0.0 : value;
}

// The untrimmed normal form changes characters one for one: read it without building it.
template <class Text> double readUntrimmed(const Text& text)
{
    return readNormalized(
        text.size(), [&](qsizetype i) { return isKept(text, i) ? QChar(text.at(i)) : QChar(u'.'); });
}

} // namespace

QString glNormalizeNumText(const QString& text, bool trim)
{
    if (!trim) {
        QString out(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = isKept(text, i) ? text.at(i) : QChar(u'.');
        return out;
    }
    if (text.isEmpty())
        return text;

    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c) || c == u'-' || c == u',' || c == u'.') {
            start = i;
            break;
        }
    }
    qsizetype end = text.size() - 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (isDigit(text.at(i))) {
            end = i;
            break;
        }
    }

    // Walk backwards so the rightmost separator becomes the decimal point.
    QString reversed;
    reversed.reserve(end - start + 1);
    bool pointPlaced = false;
    for (qsizetype i = end; i >= start; --i) {
        const QChar c = text.at(i);
        if (isKept(text, i))
            reversed += c;
        else if (!pointPlaced && (c == u',' || c == u'.')) {
            reversed += u'.';
            pointPlaced = true;
        } else if (pointPlaced && isThousandsMark(c))
            continue;
        else
            reversed += u'.';
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QString glNormalizeNumTextInPlace(QString& text)
{
    text = glNormalizeNumText(text, false);
    return text;
}

double mathSafeVal(const QString& text, bool trim)
{
    if (trim) {
        const QString normal = glNormalizeNumText(text, true);
        return readNormalized(normal.size(), [&](qsizetype i) { return normal.at(i); });
    }
    return readUntrimmed(text);
}

double mathSafeVal(QLatin1StringView text) { return readUntrimmed(text); }

} // namespace korva
