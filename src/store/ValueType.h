// The value type of a field, as the record and format code needs it.
#pragma once

#include <cstdint>

namespace korva {

// The value type code of a field of the form at that index (0 none, 1 text, 3 date, 4 image,
// 5 record link, 6 check box, 7 time, 8 number, 9 relation list, 109 formula); relational fields
// answer the type of the field they show when followRelations is set. 0 for an unknown form or
// element.
int qeValueType(int16_t formIndex, int32_t elementId, bool followRelations);

// The index of the form with that id in gForms; -1 when no form has it.
int16_t frFormIndex(int32_t formId);

} // namespace korva
