/*
 * Works on formula text alone, without touching a control: it strips a reference to its name,
 * finds the placeholder around a position and writes HTML action links. The form reads and changes
 * the text boxes.
 */
#include "textout/TextFormulaInserts.h"

#include "common/TextHelpers.h"

#include <algorithm>

namespace korva {

QString tfBareName(const QString& reference)
{
    const bool prefixed = reference.contains(QLatin1Char('%')) || reference.contains(QLatin1Char('$'));
    // Positions count from 1: "[$total]" starts at 3 and takes 8 - 3 = 5 characters, "[Price]"
    // starts at 2 and takes 5, so the closing bracket is left out.
    const int32_t first = prefixed ? 3 : 2;
    return mathSafeMid(reference, first, int32_t(reference.size()) - first);
}

EnclosingBrackets tfEnclosingBrackets(const QString& text, qsizetype caret)
{
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    // Walk left from the caret keeping count of closed pairs: the first "[" not closed before
    // the caret opens the innermost placeholder around it.
    int depth = 0;
    qsizetype open = -1;
    // In "a[b[c]d]" with the caret at 7, the inner pair cancels out and open is 1.
    for (qsizetype i = caret - 1; i >= 0; --i) {
        if (text[i] == QLatin1Char(']')) {
            ++depth;
        } else if (text[i] == QLatin1Char('[')) {
            if (depth == 0) {
                open = i;
                break;
            }
            --depth;
        }
    }
    if (open < 0)
        return {};
    depth = 0;
    // Starts at the caret itself, so a "]" right after it closes the placeholder.
    for (qsizetype j = caret; j < text.size(); ++j) {
        if (text[j] == QLatin1Char('[')) {
            ++depth;
        } else if (text[j] == QLatin1Char(']')) {
            if (depth == 0)
                return {open, j};
            --depth;
        }
    }
    return {};
}

namespace {

QString callText(const ActionLinkCall& call)
{
    // Values "1" and "2" give "name {1},{2}"; without values no braces are written.
    if (call.values.isEmpty())
        return call.name;
    return call.name + QStringLiteral(" {") + call.values.join(QStringLiteral("},{")) + QLatin1Char('}');
}

} // namespace

QString tfActionLink(const ActionLinkCall& click, const ActionLinkCall* doubleClick, const QString& linkText)
{
    QString link = QStringLiteral("<!") + callText(click);
    if (doubleClick)
        link += QLatin1Char('/') + callText(*doubleClick);
    return link + QStringLiteral("!>") + linkText + QStringLiteral("</a>");
}

} // namespace korva
