/*
 * Searches the list of style texts for an id and works out how many columns of a style may be
 * walked.
 */
#include "store/TableStyleList.h"

#include "common/ParamString.h"

#include <QStringList>

#include <algorithm>

namespace korva {

int32_t tsFindStyleById(const QString* styles, int32_t count, int32_t styleId)
{
    for (int32_t i = 0; i < count; ++i) {
        if (ParGetNum(styles[i], QStringLiteral("ts_id")) == styleId)
            return i;
        // The list ends at its first empty entry; anything after it is left over.
        if (styles[i].isEmpty())
            break;
    }
    return -1;
}

int32_t listedColumnCount(const QString& style)
{
    const int32_t count = ParGetNum(style, QStringLiteral("ts_col_n"));
    if (count <= 0)
        return 0;
    QStringList keys;
    QStringList values;
    int32_t entries = 0;
    ParSplit(style, keys, values, entries);
    const QLatin1String prefix("ts_col_id");
    int32_t present = 0;
    for (int32_t i = 0; i < entries; ++i) {
        if (!keys[i].startsWith(prefix))
            continue;
        bool number = false;
        const int32_t position = keys[i].mid(prefix.size()).toInt(&number);
        // With ts_col_n 5 and keys for positions 0, 1 and 900, only the first two count, and the
        // answer is 2.
        if (number && position >= 0 && position < count)
            ++present;
    }
    // Keys such as ts_col_id0 and ts_col_id00 both read as position 0, so present can exceed
    // count.
    return std::min(count, present);
}

} // namespace korva
