/*
 * Decides whether a stored text means true; an empty text counts as blank because the loop does
 * not run.
 */
#include "store/TextTruth.h"

namespace korva {

bool neIsTrueText(const QString& text)
{
    bool blank = true;
    for (const QChar c : text)
        blank = blank && c == u' ';
    if (blank)
        return false;
    return text != u"0" && text != u"-" && text.compare(u"false", Qt::CaseInsensitive) != 0;
}

} // namespace korva
