/*
 * Converts between doubles and text with a point as the decimal sign. val reads the number at the
 * start of a text: it passes the characters through a small state machine into a buffer that
 * from_chars converts in one go. cstr prints at most 15 significant digits, and str adds the place
 * for the sign. The rounding functions rely on the current floating-point rounding mode.
 */
#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace korva {

namespace {

bool isSkippedBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// "&H1F" and "&O17": the platform types them as the narrowest signed integer that holds
// their bits, so "&HFFFF" is -1 while "&H10000" is 65536.
double readRadixNumber(const QString& text, qsizetype pos, int radix)
{
    uint64_t value = 0;
    bool any = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (isSkippedBlank(c))
            continue;
        // 99 is above both radixes and ends the reading, as an 8 does in an octal number: "&O18"
        // gives 1.
        const int digit = c.isDigit() ? c.unicode() - u'0'
            : (c.toUpper() >= u'A' && c.toUpper() <= u'F') ? c.toUpper().unicode() - u'A' + 10
                                                            : 99;
        if (digit >= radix)
            break;
        value = value * radix + digit;
        // Checked after each digit, so the 64-bit value cannot wrap before a number of more than
        // 32 bits is turned into 0.
        if (value > 0xFFFFFFFFull)
            return 0;
        any = true;
    }
    if (!any)
        return 0;
    if (value <= 0xFFFF)
        return static_cast<int16_t>(static_cast<uint16_t>(value));
    // From 0x80000000 on the top bit makes the result negative: "&HFFFFFFFF" is -1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

} // namespace

double val(const QString& text)
{
    qsizetype pos = 0;
    // Leading blanks go first so that the "&" of a radix number is found behind them.
    while (pos < text.size() && isSkippedBlank(text.at(pos)))
        ++pos;
    if (pos + 1 < text.size() && text.at(pos) == u'&') {
        const QChar kind = text.at(pos + 1).toUpper();
        if (kind == u'H')
            return readRadixNumber(text, pos + 2, 16);
        if (kind == u'O')
            return readRadixNumber(text, pos + 2, 8);
    }

    // Collect the readable characters into a plain ASCII number, then convert it once.
    std::string number;
    // The stage never goes back, so a second sign or point ends the number: "1.2.3" gives 1.2 and
    // "1-2" gives 1.
    enum class Stage { Sign, Mantissa, Fraction, ExponentSign, Exponent } stage = Stage::Sign;
    bool mantissaDigits = false;
    std::size_t beforeExponent = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        // Blanks within the number are passed over as well: "1 234" reads as 1234.
        if (isSkippedBlank(c))
            continue;
        const char16_t u = c.unicode();
        const bool digit = u >= u'0' && u <= u'9';
        if (stage == Stage::Sign && (u == u'-' || u == u'+')) {
            // A plus is not copied, because from_chars accepts none at the start.
            if (u == u'-')
                number += '-';
            stage = Stage::Mantissa;
        } else if ((stage == Stage::Sign || stage == Stage::Mantissa || stage == Stage::Fraction) && digit) {
            number += static_cast<char>(u);
            mantissaDigits = true;
            if (stage == Stage::Sign)
                stage = Stage::Mantissa;
        } else if ((stage == Stage::Sign || stage == Stage::Mantissa) && u == u'.') {
            number += '.';
            stage = Stage::Fraction;
        } else if ((stage == Stage::Mantissa || stage == Stage::Fraction) && mantissaDigits
            && (u == u'E' || u == u'e' || u == u'D' || u == u'd')) {
            // Remembers where the mantissa ends, so that an exponent without digits can be cut off
            // after the loop.
            beforeExponent = number.size();
            // "D" marks an exponent just as "E" does, but from_chars knows only the "e": "1D3" is
            // 1000.
            number += 'e';
            stage = Stage::ExponentSign;
        } else if (stage == Stage::ExponentSign && (u == u'-' || u == u'+')) {
            number += static_cast<char>(u);
            stage = Stage::Exponent;
        } else if ((stage == Stage::ExponentSign || stage == Stage::Exponent) && digit) {
            number += static_cast<char>(u);
            stage = Stage::Exponent;
        } else {
            break;
        }
    }
    // A lone sign or point, or a text that starts with no number, ends here as 0.
    if (!mantissaDigits)
        return 0;
    // An exponent mark without digits ("1E", "1E+") is not part of the number.
    if (beforeExponent > 0 && !(number.back() >= '0' && number.back() <= '9' && stage == Stage::Exponent))
        number.resize(beforeExponent);

    double value = 0;
    const char* first = number.data();
    if (*first == '-' && number.size() == 1)
        return 0;
    const auto result = std::from_chars(first, first + number.size(), value);
    // A number outside the range of a double, such as "1E999", gives 0 and not infinity.
    if (result.ec != std::errc())
        return 0;
    // Turns a negative zero, as read from "-0", into a plain 0.
    return value == 0 ? 0.0 : value;
}

QString cstr(double value)
{
    // Negative zero equals 0 and so prints without a sign; a NaN prints as "0" too.
    if (value == 0 || std::isnan(value))
        return QStringLiteral("0");
    char buffer[64];
    // A whole number below 10^15 prints as its digits in the general format: the quick way.
    if (std::abs(value) < 1e15 && std::trunc(value) == value) {
        const auto digits = std::to_chars(buffer, buffer + sizeof buffer, int64_t(value));
        return QString::fromLatin1(buffer, digits.ptr - buffer);
    }
    // Fifteen digits hide the binary remainder of a sum: 0.1 + 0.2 prints as "0.3".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // Large numbers get a capital exponent letter: 10^15 prints as "1E+15".
    return text.replace(u'e', u'E');
}

QString cstr(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Goes through the double overload so that a number in a variant prints by the same
        // 15-digit rule.
        return cstr(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString str(double value)
{
    const QString text = cstr(value);
    // A number without a minus gets a blank in the sign's place: 5 becomes " 5".
    return text.startsWith(u'-') ? text : QLatin1Char(' ') + text;
}

double roundHalfEven(double value)
{
    // The default floating-point rounding mode is to nearest, ties to even.
    return std::nearbyint(value);
}

double roundHalfEven(double value, int digits)
{
    // Negative digits do not round to tens or hundreds; they round to a whole number as 0 does.
    if (digits <= 0)
        return roundHalfEven(value);
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    // A product beyond the range of a double would lose the number, so the value comes back
    // unrounded.
    if (!std::isfinite(scaled))
        return value;
    // With two digits 0.125 scales to 12.5, rounds to the even 12 and gives 0.12.
    return roundHalfEven(scaled) / scale;
}

} // namespace korva
