#include "tableview/TableStyleList.h"

#include "common/ParamString.h"

namespace korva {

int32_t tsFindStyleById(const QString* styles, int32_t count, int32_t styleId)
{
    for (int32_t i = 0; i < count; ++i) {
        if (ParGetNum(styles[i], QStringLiteral("ts_id")) == styleId)
            return i;
    }
    return -1;
}

} // namespace korva
