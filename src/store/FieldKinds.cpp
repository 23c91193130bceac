/*
 * Maps value type codes to comparison and format kinds through two fixed tables; the two field
 * functions first look up the field's type and then use them.
 */
#include "store/FieldKinds.h"

#include "store/ValueType.h"

namespace korva {

int compareKindOfValueType(int valueType)
{
    switch (valueType) {
    case 3:
        return 2;
    case 7:
        return 3;
    case 8:
    case 109:
        return 1;
    default:
        return 0;
    }
}

int formatKindOfValueType(int valueType)
{
    switch (valueType) {
    case 1:
        return 1;
    case 3:
        return 3;
    case 6:
        return 5;
    case 7:
        return 4;
    case 8:
    case 109:
        return 2;
    default:
        return 100;
    }
}

int glFieldCompareKind(int16_t formIndex, int32_t elementId)
{
    // Negative ids are settled here and do not reach the type lookup, whereas glFieldFormatKind
    // passes them on.
    if (elementId < 0)
        return elementId == -101 ? 1 : 0;
    return compareKindOfValueType(qeValueType(formIndex, elementId, true));
}

int glFieldFormatKind(int32_t formId, int32_t elementId)
{
    return formatKindOfValueType(qeValueType(frFormIndex(formId), elementId, true));
}

} // namespace korva
