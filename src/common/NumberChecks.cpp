/*
 * Limits numbers to integer ranges and checks texts that should be numbers. The range checks
 * answer 0 for a number outside, not the nearest limit. The text checks either scan the characters
 * or match a pattern, and only the typed form is rewritten.
 */
#include "common/NumberChecks.h"

#include "common/NumberText.h"

#include <QRegularExpression>

namespace korva {

double mathClampLong(double value)
{
    // A NaN fails both comparisons and so gives 0 as well.
    return value >= -2147483648.0 && value <= 2147483647.0 ? value : 0.0;
}

int16_t mathClampInt16(double value)
{
    // The range is tested before rounding, so 32767.4 gives 0 and not 32767.
    return value >= -32768.0 && value <= 32767.0 ? static_cast<int16_t>(roundHalfEven(value)) : int16_t(0);
}

bool mathIsNumberText(const QString& text, bool integersOnly)
{
    bool minus = false;
    bool digitOrPoint = false;
    bool point = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digitOrPoint = true;
        } else if (c == u'-') {
            if (minus || digitOrPoint)
                return false;
            minus = true;
        } else if (c == u'.') {
            if (point || integersOnly)
                return false;
            point = true;
            digitOrPoint = true;
        } else if (c != u',') {
            return false;
        }
    }
    // No digit is required: "-" and "." pass as well.
    return true;
}

std::optional<QString> typedNumberText(const QString& typed)
{
    static const QRegularExpression number(
        QStringLiteral("^-?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d{1,3})?$"));
    QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    text.replace(u',', u'.');
    // Without an exponent the digits stay as typed: "1,50" is stored as "1.50".
    if (match.capturedLength(3) == 0)
        return text;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // An exponent beyond a double's range, as in "1e999", leaves ok false and gives none.
    return ok ? std::optional<QString>(cstr(value)) : std::nullopt;
}

} // namespace korva
