#include "common/ElideText.h"

namespace korva {

namespace {

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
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
    return withoutTrailingBlanks(text.left(low)) + ellipsis;
}

} // namespace korva
