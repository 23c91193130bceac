#include "tableview/TableStyleList.h"

#include "common/ParamString.h"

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

} // namespace korva
