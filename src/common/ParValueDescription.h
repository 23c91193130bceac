// A typed parameter value in words, for labels, buttons and descriptions of actions.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The words for a value of the given type code; "" for a code without a description.
// Values naming objects the open database does not have (yet) are shown as the rules for a
// missing object say ("", "?" or "???"); record sets, sort texts, rule sets and file sets are
// shown as stored.
QString pvDescribeParValue(int16_t type, const QString& value);

} // namespace korva
