// Reading numbers out of texts typed or stored in any regional style, without ever failing.
#pragma once

#include <QString>

namespace korva {

// A text that the safe number reader reads as the number the text means. Without trimming every
// character is kept or becomes ".", so the length never changes: digits, "-", the blank, "E" and a
// "+" right after "E" stay, everything else (",", "e", other letters and signs, characters beyond
// ASCII) becomes ".". With trimming the text is cut to the run from the first digit, sign or
// separator to the last digit, the rightmost "," or "." becomes the decimal point and the
// thousands separators before it ("`", "'", '"', ",", ".") are dropped.
QString glNormalizeNumText(const QString& text, bool trim);

// Replaces the text by its untrimmed normal form and answers it.
QString glNormalizeNumTextInPlace(QString& text);

// The normalised text read as a number: blanks are ignored, then an optional "-", digits with at
// most one ".", and optionally "E", a sign and digits. Anything unreadable or beyond the range of
// a double gives 0.
double mathSafeVal(const QString& text, bool trim);
// The same, untrimmed, for Latin-1 text (one character a byte), read in place.
double mathSafeVal(QLatin1StringView text);

} // namespace korva
