/*
 * Cuts one value out of a text: the left boundary is located first, then the right one from the
 * end of the left. The result's flags tell how far the search came, and value and next are filled
 * when both boundaries were found.
 */
#include "parser/Boundaries.h"

#include "common/NumberText.h"
#include "parser/ParseText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korva {

namespace {

// The k of the first "[N=k]"; 0 when no "]" follows or no number stands there. The marker
// counts only in capitals.
int occurrenceCount(const QString& left)
{
    const qsizetype open = left.indexOf(QLatin1String("[N="));
    if (open < 0)
        return 1;
    const qsizetype close = left.indexOf(QLatin1Char(']'), open + 3);
    if (close < 0)
        return 0;
    // Clamped while still a double, since converting a number outside the int range would be
    // undefined.
    const double k = std::trunc(val(left.mid(open + 3, close - open - 3)));
    return int(std::clamp<double>(k, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

BoundaryMatch findBetweenBoundaries(const QString& text, const QString& left, const QString& right, qsizetype start)
{
    BoundaryMatch m;
    m.left = ieBrToCrLf(left);
    m.right = ieBrToCrLf(right);
    const int k = occurrenceCount(m.left);
    if (m.left.contains(QLatin1String("[N=")))
        m.left.remove(QStringLiteral("[N=%1]").arg(k), Qt::CaseInsensitive);

    qsizetype leftAt = start;
    qsizetype leftLength = m.left.size();
    if (m.left.isEmpty() || m.left.contains(QLatin1String("[BEGIN]"))) {
        leftLength = 0;
    } else {
        // The next search starts one character on, so overlapping occurrences count: the second
        // "aa" in "aaa" is at position 1. A miss ends the loop.
        for (int found = 0; found < k && leftAt >= 0; ++found)
            leftAt = text.indexOf(m.left, found == 0 ? start : leftAt + 1);
    }
    if (leftAt < 0)
        return m;
    m.leftFound = true;

    const qsizetype valueStart = leftAt + leftLength;
    qsizetype rightAt = -1;
    qsizetype rightLength = m.right.size();
    if (m.right.isEmpty() || m.right.contains(QLatin1String("[END]"))) {
        rightAt = text.size();
        rightLength = 0;
    } else if (valueStart <= text.size()) {
        rightAt = text.indexOf(m.right, valueStart);
    }
    if (rightAt < 0)
        return m;
    m.rightFound = true;
    // With "[END]" and a start behind the text's end, the right position lies before the value's
    // start; the value is then empty.
    m.value = rightAt > valueStart ? text.mid(valueStart, rightAt - valueStart) : QString();
    m.next = rightAt + rightLength;
    return m;
}

} // namespace korva
