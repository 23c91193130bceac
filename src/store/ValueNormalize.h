// Bringing a value typed by a user or a script into the stored form of its field.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Brings the value into the stored form of the field of the form at that index: dates as
// "yyyy-mm-dd", times as "hh:mm:ss", numbers as number texts, check boxes "1" or "".
void qeNormalizeValue(int16_t formIndex, int32_t fieldId, QString& value);

} // namespace korva
