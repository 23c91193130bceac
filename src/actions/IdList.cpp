/*
 * Reads id lists from text and looks up or appends single ids in blank-separated ones.
 */
#include "actions/IdList.h"

#include "common/SafeVal.h"

#include <QStringList>

#include <cmath>

namespace korva {

namespace {

int32_t idOf(const QString& piece)
{
    const double v = mathSafeVal(piece, false);
    // Converting a double outside the int32_t range is undefined, so such values and NaN become 0;
    // otherwise the fraction is dropped, 7.9 giving 7.
    return std::isfinite(v) && std::fabs(v) < 2147483648.0 ? int32_t(v) : 0;
}

} // namespace

void pvParseIdList(const QString& text, std::vector<int32_t>& ids, int32_t& count, const QString& delimiter)
{
    ids.clear();
    if (!text.isEmpty()) {
        if (text.contains(u' ') && !delimiter.isEmpty()) {
            for (const QString& piece : text.split(delimiter))
                ids.push_back(idOf(piece));
        } else {
            ids.push_back(idOf(text));
        }
    }
    count = int32_t(ids.size());
}

bool pvListHasId(const QString& list, int32_t id)
{
    const QString word = QString::number(id);
    // A hit inside a longer number is passed over: for id 12 in "112 12", the hit at 1 fails
    // because a digit precedes it, and the one at 4 matches.
    for (qsizetype at = list.indexOf(word); at >= 0; at = list.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || list[at - 1] == u' ') && (end == list.size() || list[end] == u' '))
            return true;
    }
    return false;
}

bool pvAddIdToList(QString& list, int32_t id)
{
    if (pvListHasId(list, id))
        return false;
    if (!list.isEmpty() && !list.endsWith(u' '))
        list += u' ';
    list += QString::number(id);
    return true;
}

} // namespace korva
