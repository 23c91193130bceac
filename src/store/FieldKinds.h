// How a field's values are compared and formatted, from the field's value type.
#pragma once

#include <cstdint>

namespace korva {

// Comparison kinds (the kinds of glSortKey): 0 text, 1 number, 2 date, 3 time.
// Format kinds: 1 text, 2 number, 3 date, 4 time, 5 check box, 100 no value format.

// The comparison kind of a field of the form at that index (in gForms), following relations.
// The pseudo field -101 (a formula) compares as a number, every other negative id as text.
int glFieldCompareKind(int16_t formIndex, int32_t elementId);

// The format kind of a field of the form with that id, following relations.
int glFieldFormatKind(int32_t formId, int32_t elementId);

// The kinds that belong to a value type code (0 none, 1 text, 3 date, 4 image, 5 record link,
// 6 check box, 7 time, 8 number, 9 relation list, 109 formula).
int compareKindOfValueType(int valueType);
int formatKindOfValueType(int valueType);

} // namespace korva
