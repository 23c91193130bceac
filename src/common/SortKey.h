// Text keys whose plain character order follows the order of the values they stand for.
#pragma once

#include <QString>

namespace korva {

// Kinds: 0 text (lower case), 1 number ("1" or "0" and 30 digits, to six decimals), 2 date
// (year, month and day padded to 5, 3 and 3 digits), 3 time (hour, minute and second padded to
// 5, 3 and 3 digits). A date or time that does not read as one keeps its text; any other kind
// gives "".
QString glSortKey(const QString& value, int kind);
inline constexpr int numberKeyKind = 1;

} // namespace korva
