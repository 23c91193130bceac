/*
 * Tells whether a text reads as a number and fits a number to a width. The fit measures the number
 * at full size, then at falling scales down to the floor, and gives up its digits for a row of
 * marks only when that fails too. All measuring goes through the caller's function.
 */
#include "common/NumberFit.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Each try to fit a number shrinks its font by this factor.
constexpr double shrinkStep = 0.97;

bool numberSign(QChar c)
{
    static const QString signs = QStringLiteral(".,'\u2019+-\u2212()%\u2030/:");
    // Line breaks are blanks too but are refused, so a text of several lines is not a number.
    return signs.contains(c) || c.category() == QChar::Symbol_Currency
        || (c.isSpace() && c != QLatin1Char('\r') && c != QLatin1Char('\n'));
}

} // namespace

bool readsAsNumber(const QString& text)
{
    bool digit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit()) {
            digit = true;
        } else if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
            // The letter needs both neighbours: "1e5" passes, "5e" and "e5" do not.
            const bool afterDigit = i > 0 && text.at(i - 1).isDigit();
            const bool beforeDigitOrSign = i + 1 < text.size()
                && (text.at(i + 1).isDigit() || text.at(i + 1) == QLatin1Char('+')
                    || text.at(i + 1) == QLatin1Char('-'));
            if (!afterDigit || !beforeDigitOrSign)
                return false;
        } else if (!numberSign(c)) {
            return false;
        }
    }
    return digit;
}

FittedNumber numberFittedToWidth(
    const QString& number, double width, const std::function<double(const QString&, double)>& widthOf)
{
    const double full = widthOf(number, 1);
    if (full <= width)
        return {number, 1};
    // The widths grow about as the font does: the first try is the share that would just fit.
    double scale = full > 0 ? std::clamp(width / full, numberShrinkFloor, 1.0) : numberShrinkFloor;
    while (true) {
        if (widthOf(number, scale) <= width)
            return {number, scale};
        // Checked after the measuring, so the floor itself is still tried before the digits are
        // given up.
        if (scale <= numberShrinkFloor)
            break;
        scale = std::max(numberShrinkFloor, scale * shrinkStep);
    }
    const QString mark = QStringLiteral("#");
    const double markWidth = widthOf(mark, 1);
    // A mark without width would mean a division by zero; one mark is taken instead.
    qsizetype count = markWidth > 0 ? qsizetype(std::floor(width / markWidth)) : 1;
    count = std::max<qsizetype>(count, 1);
    // A row may measure wider than the sum of its single marks, so the whole row is measured.
    while (count > 1 && widthOf(mark.repeated(count), 1) > width)
        --count;
    return {mark.repeated(count), 1};
}

} // namespace korva
