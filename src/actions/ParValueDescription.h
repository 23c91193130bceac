// A typed parameter value in words, for labels, buttons and descriptions of actions.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The words for a value of the given type code; "" for a code without a description.
// Forms, fields, folders and user functions are shown by name, record sets by their kind and the
// folder, saved query or variable they name; other objects (records, queries, styles, presets,
// parsers) as a missing object is ("", "?" or "???"), and sort texts, rule sets and file sets as
// stored, until their subsystems can name them.
QString pvDescribeParValue(int16_t type, const QString& value);

// The type of a sort text among the typed parameter values.
inline constexpr int16_t sortTextParType = 130;

} // namespace korva
