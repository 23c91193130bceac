// Checks on formula numbers and number texts.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

// The number itself when it lies from -2,147,483,648 to 2,147,483,647, else 0.
double mathClampLong(double value);

// The number rounded (halves to even) to a 16-bit integer when it lies from -32,768 to 32,767,
// else 0.
int16_t mathClampInt16(double value);

// True when every character is a digit, "-", "." or ","; at most one "-", and none after a digit
// or a point; at most one "." (none when integersOnly). The empty text passes.
bool mathIsNumberText(const QString& text, bool integersOnly);

// The stored form of a number the user typed into a number field: blanks around it dropped, ","
// as well as "." taken for the decimal point, an exponent ("1.5e3") written out. The empty text
// stores as empty; a text that is no number ("xyz", "1.5e3x", ".") gives none.
std::optional<QString> typedNumberText(const QString& typed);

} // namespace korva
