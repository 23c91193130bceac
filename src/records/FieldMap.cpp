#include "records/FieldMap.h"

#include "store/FormLookups.h"

#include <algorithm>

namespace korva {

std::array<int32_t, fieldMapSize> gFieldMap{};

QString fieldMapRowCaption(const ElementDef& source, int32_t targetId, const FormDef& target,
    const QString& noTarget)
{
    // An id the target form does not hold gives the unnamed label.
    return source.Name + QStringLiteral(" -> ") + (targetId == 0 ? noTarget : frGetElement(targetId, target).Name);
}

bool setFieldMapTarget(std::array<int32_t, fieldMapSize>& map, int position, int32_t targetId)
{
    if (position < 0 || position >= fieldMapSize)
        return false;
    if (targetId != 0)
        std::replace(map.begin(), map.end(), targetId, 0);
    map[size_t(position)] = targetId;
    return true;
}

} // namespace korva
