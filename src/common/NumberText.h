// The platform's number conversions: reading a number from text (Val), writing a number as
// text (Str, CStr) and rounding halves to the even neighbour. Locale-independent: "." is
// always the decimal point.
#pragma once

#include <QString>
#include <QVariant>

namespace korva {

// Val: the number at the start of the text. Blanks, tabs and line breaks are skipped wherever
// they stand; an optional sign, digits with at most one ".", and an exponent ("E" or "D", either
// case) are read; "&H" and "&O" read hexadecimal and octal whole numbers (16-bit when they fit
// in four hex digits, else 32-bit, both signed). Reading stops at the first character that does
// not fit. Nothing readable, and a number beyond the range of a double, give 0.
double val(const QString& text);

// CStr of a double: up to 15 significant digits, no trailing zeros, scientific form ("1E+15",
// "1E-05") below 1E-4 and from 1E15 on. Zero (also negative zero) is "0".
QString cstr(double value);

// CStr of a value of any type: numbers as above, whole numbers in full, flags "True" and "False",
// texts unchanged, an empty value "".
QString cstr(const QVariant& value);

// Str of a double: CStr with a leading blank where the sign of a non-negative number would be.
QString str(double value);

// The nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double roundHalfEven(double value);

// Round(value, digits): rounded to that many decimals, halves to the even neighbour.
// Negative digits count as 0.
double roundHalfEven(double value, int digits);

} // namespace korva
