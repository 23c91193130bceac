// The value type of a field: which stored form its values take.
#pragma once

#include <cstdint>

namespace korva {

enum ValueTypeCode : int {
    vtNone = 0,
    vtText = 1,
    vtDate = 3,
    vtFile = 4,          // image or file
    vtRecordLink = 5,
    vtCheck = 6,
    vtTime = 7,
    vtNumber = 8,
    vtRelationList = 9,  // the field itself holds nothing; its link lists do
    vtFormula = 109,
    vtRaw = 110,         // taken as it stands
};

// The value type code of a field of the form at that index; 0 for an unknown form or element.
// With followRelations a relational field answers the type of the field it shows on the linked
// form, followed one step only.
int qeValueType(int16_t formIndex, int32_t elementId, bool followRelations);

// 0 for equal types, 1 for different ones, 2 when a value cannot be carried from the one to the
// other (exactly one of them is an image or file).
int qeCompareValueTypes(int typeA, int typeB);

// The index of the form with that id in gForms; -1 when no form has it.
int16_t frFormIndex(int32_t formId);

} // namespace korva
