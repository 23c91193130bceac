// The "math" kind of value formats: a number written through a mask of "#" groups, "0" runs for
// the integer digits and decimals, and literal prefix and suffix texts.
#pragma once

#include <QString>

namespace korva {

// The value written through the mask (the text after "math" and its separator, untrimmed).
QString formatNumberMask(const QString& value, const QString& mask);

} // namespace korva
