// The two lookup keys of a variable name; stored formulas hold the 13-digit digest as V(key).
#pragma once

#include <QString>

namespace korva {

// A digit text built from the 8-byte blocks of the lower-cased name read as doubles.
QString mathTextHash(const QString& text);

// Thirteen digits summed from the bytes of the lower-cased name ("x" gives 0000000000960).
QString mathTextDigest13(const QString& text);

} // namespace korva
