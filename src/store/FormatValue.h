// Value formats: the short texts that say how a value is shown ("bool Yes/No",
// "text UCASE^text LEFT2", "math ###,###0.00", "date numb", ...), and their escapes.
#pragma once

#include <QString>

namespace korva {

// The value written through the format. Leading spaces of the format are ignored; "^" chains
// steps left to right; the first four characters of a step name its kind, the fifth is skipped
// and the rest is its argument. An unknown kind leaves the value unchanged. Never fails.
QString pvFormatValue(const QString& value, const QString& format);

// escape true: ";", "[", "]", "->" and "^" become ":':", ":{:", ":}:", ":>:" and ":/\:".
// escape false: those five are decoded, and ":>>:" becomes a Tab.
void pvEscapeFormat(QString& text, bool escape);

} // namespace korva
