// Bringing a value typed by a user or a script into the stored form of its field.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Brings the value into the stored form of the field of the form at that index: dates as
// "yyyy-mm-dd" and times as "hh:mm:ss" ("" when unreadable), numbers as number texts with "."
// ("0" when unreadable), check boxes "1" or "", files and record links kept only when they name
// a stored file or a readable record, formulas kept or stored as numbers; "" for a field that
// holds no value.
void qeNormalizeValue(int16_t formIndex, int32_t fieldId, QString& value);

// The same for a field of that value type (qeValueType, relations not followed): a caller that
// brings many values into the same fields finds their types once.
void qeNormalizeTypedValue(int valueType, QString& value);

} // namespace korva
