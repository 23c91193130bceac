/*
 * Answers two questions about comparing a field from its value type alone; a formula field says
 * yes to both, comparing as a number and needing its display text.
 */
#include "store/FieldCompareKind.h"

#include "store/ValueType.h"

namespace korva {

int qeFieldCompareKind(int16_t formIndex, int32_t fieldId)
{
    const int type = qeValueType(formIndex, fieldId, false);
    return type == vtNumber || type == vtFormula ? 1 : 2;
}

int qeFieldUsesDisplayText(int16_t formIndex, int32_t fieldId)
{
    switch (qeValueType(formIndex, fieldId, false)) {
    case vtFile:
    case vtRecordLink:
    case vtRelationList:
    case vtFormula:
        return 1;
    default:
        return 0;
    }
}

} // namespace korva
