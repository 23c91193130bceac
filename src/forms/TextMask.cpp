/*
 * Checks text against a mask position by position, where "?" takes any character, "#" a digit, "X"
 * a non-digit, and other mask characters only themselves.
 */
#include "forms/TextMask.h"

#include <algorithm>

namespace korva {

namespace {

bool isPlaceholder(QChar m) { return m == u'?' || m == u'#' || m == u'X'; }

// Only 0 to 9 count; digits of other scripts fit "X" instead.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

bool maskCharFits(QChar c, const QString& mask, qsizetype position)
{
    if (position < 0 || position >= mask.size())
        return false;
    const QChar m = mask[position];
    if (m == u'?')
        return true;
    if (m == u'#')
        return isDigit(c);
    if (m == u'X')
        return !isDigit(c);
    return c == m;
}

bool textFitsMask(const QString& text, const QString& mask)
{
    // A text still being typed is too short and does not fit yet.
    if (text.size() != mask.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!maskCharFits(text[i], mask, i))
            return false;
    }
    return true;
}

// With the mask "##.##", position 2 gives "." and position 0 gives an empty text.
QString maskLiteralsFrom(const QString& mask, qsizetype position)
{
    qsizetype end = std::max<qsizetype>(position, 0);
    while (end < mask.size() && !isPlaceholder(mask[end]))
        ++end;
    return mask.mid(position, end - position);
}

} // namespace korva
