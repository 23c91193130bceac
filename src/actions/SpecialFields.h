// The special pseudo-fields that field lists offer besides a form's fields: their ids and
// their names (texts of group 855).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

inline constexpr int16_t specialFieldCount = 13;

// The field id and name of the special pseudo-field at the position (0..12). Another position
// shows a message and leaves fieldId as it was.
void GetSpecialElByI(int16_t position, int32_t& fieldId, QString& name);

// The name of the special pseudo-field; "" for an id that is none.
QString glSpecialElName(int32_t fieldId);

} // namespace korva
