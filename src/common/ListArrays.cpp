/*
 * Sizes and fills three parallel lists in which one index stands for one item.
 */
#include "common/ListArrays.h"

#include <algorithm>

namespace korva {

void suSizeListArrays(QStringList& keys, QStringList& captions, QStringList& icons, int32_t count, bool keep)
{
    // A negative count is taken as 0, so each list gets at least one entry.
    const qsizetype size = std::max<int32_t>(count, 0) + 1;
    for (QStringList* list : { &keys, &captions, &icons }) {
        if (!keep)
            list->clear();
        list->resize(size);
    }
}

void suAddListItem(QStringList& keys, QStringList& captions, QStringList& icons, int32_t& count,
    const QString& key, const QString& caption, const QString& icon)
{
    if (count < 0)
        count = 0;
    for (QStringList* list : { &keys, &captions, &icons }) {
        // A list already longer than count keeps its size and the slot is overwritten.
        if (list->size() <= count)
            list->resize(count + 1);
    }
    keys[count] = key;
    captions[count] = caption;
    icons[count] = icon;
    ++count;
}

} // namespace korva
