// The default values a form gives every new record.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Replaces the default text of the field in the form at that index, or appends the field with
// the text.
void ieSetFormulaText(int16_t formIndex, int32_t fieldId, const QString& text);

} // namespace korva
