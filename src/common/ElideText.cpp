#include "common/ElideText.h"

namespace korva {

namespace {

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Whether the character at i belongs to a number: a digit, a separator between two digits, or a
// sign before a digit.
bool inNumber(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isDigit())
        return true;
    const bool digitAfter = i + 1 < text.size() && text.at(i + 1).isDigit();
    if (c == QLatin1Char('-') || c == QLatin1Char('+'))
        return digitAfter;
    const bool separator = c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('\'');
    return separator && digitAfter && i > 0 && text.at(i - 1).isDigit();
}

} // namespace

QString elidedToWidth(const QString& text, double width, const std::function<double(const QString&)>& widthOf)
{
    static const QString ellipsis = QStringLiteral("\u2026");
    // The widths grow with the characters kept: a binary search finds the longest start.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (widthOf(withoutTrailingBlanks(text.left(mid)) + ellipsis) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    // A number is not cut to a start of its digits, which a reader would take for its value: the
    // ellipsis stands before it.
    while (low > 0 && low < text.size() && inNumber(text, low - 1) && inNumber(text, low))
        --low;
    return withoutTrailingBlanks(text.left(low)) + ellipsis;
}

} // namespace korva
