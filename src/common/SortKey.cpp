/*
 * Turns a value into a text that sorts correctly character by character, by writing its numbers
 * with a fixed number of digits. Numbers pass through the safe reader and are scaled to whole
 * millionths; dates and times are read into a serial and split into parts, the largest unit first.
 */
#include "common/SortKey.h"

#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/SafeVal.h"

#include <charconv>
#include <cmath>

namespace korva {

namespace {

// Only pads: digits beyond the width are kept, not cut.
QString padded(const QString& digits, int width) { return digits.rightJustified(width, u'0'); }

QString padded(int number, int width) { return padded(QString::number(number), width); }

// The decimal digits of a whole-number double, without exponent.
QString wholeNumberDigits(double w)
{
    // The largest double has 309 digits before the point, so it fits with its sign; the caller has
    // already turned away infinities.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, w, std::chars_format::fixed, 0);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Negatives get "0" and an offset of 1E14 so that they sort below "1" and in numeric order.
QString numberKey(const QString& value)
{
    QString normal = value;
    glNormalizeNumTextInPlace(normal);
    const bool negative = normal.startsWith(u'-');
    const double w = std::floor(mathSafeVal(normal, false) * 1000000.0);
    if (!std::isfinite(w))
        return QStringLiteral("1") + padded(QString(), 30);
    // The offset makes a smaller number give smaller digits: -2 becomes 99999998000000 and -1
    // becomes 99999999000000.
    if (negative)
        return QStringLiteral("0") + padded(wholeNumberDigits(w + 100000000000000.0), 30);
    return QStringLiteral("1") + padded(wholeNumberDigits(w == 0 ? 0.0 : w), 30);
}

} // namespace

QString glSortKey(const QString& value, int kind)
{
    switch (kind) {
    case 0:
        return value.toLower();
    case 1:
        return numberKey(value);
    case 2: {
        const auto serial = readDateTime(value);
        if (!serial)
            return value;
        const DateParts p = dateParts(*serial);
        // Year 2024, month 3, day 5 gives "02024003005".
        return padded(p.year, 5) + padded(p.month, 3) + padded(p.day, 3);
    }
    case 3: {
        const auto serial = readDateTime(value);
        if (!serial)
            return value;
        const DateParts p = dateParts(*serial);
        return padded(p.hour, 5) + padded(p.minute, 3) + padded(p.second, 3);
    }
    default:
        return QString();
    }
}

} // namespace korva
