/*
 * Walks the text from one CR to the next and counts lines until the wanted one.
 */
#include "forms/TextLine.h"

namespace korva {

QString frGetTextLine(const QString& text, int n)
{
    if (n < 0)
        return {};
    qsizetype start = 0;
    for (int line = 0; start <= text.size(); ++line) {
        qsizetype end = text.indexOf(QChar(13), start);
        if (end < 0)
            end = text.size();
        if (line == n)
            return text.mid(start, end - start);
        start = end + 1;
        if (start < text.size() && text[start] == QChar(10))
            ++start;
    }
    return {};
}

} // namespace korva
