// A typed parameter value in words, for labels, buttons and descriptions of actions.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The words for a value of the given type code; "" for a code without a description. Objects
// named by id are shown by name; one that does not exist gives "", "?" or "???" by type. Only
// reads: no dialog, no message.
QString pvDescribeParValue(int16_t type, const QString& value);

// The type of a sort text among the typed parameter values.
inline constexpr int16_t sortTextParType = 130;

} // namespace korva
