// How the values of a field are compared when records are sorted or tested.
#pragma once

#include <cstdint>

namespace korva {

// 1 when the values compare as numbers (number and formula fields), else 2.
int qeFieldCompareKind(int16_t formIndex, int32_t fieldId);

// 1 when the values must be compared by their display text (image or file, record link,
// relation list and formula fields), else 0.
int qeFieldUsesDisplayText(int16_t formIndex, int32_t fieldId);

} // namespace korva
