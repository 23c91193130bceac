#include "tableview/TableStyleList.h"

#include "common/ParamString.h"

namespace korva {

namespace {

int32_t findStyle(const QString* styles, int32_t count, const QString& key, int32_t value)
{
    for (int32_t i = 0; i < count; ++i) {
        if (ParGetNum(styles[i], key) == value)
            return i;
    }
    return -1;
}

} // namespace

int32_t tsFindStyleById(const QString* styles, int32_t count, int32_t styleId)
{
    return findStyle(styles, count, QStringLiteral("ts_id"), styleId);
}

int32_t tsFindStyleByForm(const QString* styles, int32_t count, int32_t formId)
{
    return findStyle(styles, count, QStringLiteral("ts_form_id"), formId);
}

} // namespace korva
