// Small text operations that never fail: safe parts of texts, the "[*]" placeholder,
// case-insensitive replacing and counting, a small checksum and a regular-expression match.
// Positions count from 1.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace korva {

// The part from start with that length; "" unless the whole range lies inside the text.
QString mathSafeMid(const QString& text, int32_t start, int32_t length);

// "" for n <= 0, else the first (last) n characters, or the whole text when it is shorter.
QString glSafeLeft(const QString& text, int32_t n);
QString glSafeRight(const QString& text, int32_t n);

// The text without its first n characters; the whole text for n <= 0.
QString glSkipLeft(const QString& text, int32_t n);

// The text without its leading and trailing blanks; tabs and line breaks are kept.
QString trimBlanks(const QString& text);

// The value's text read with mathSafeVal (no trimming), kept between the bounds.
double glClamp(const QVariant& value, double minimum, double maximum);

// Every character of code 0 replaced by ",".
QString glNullsToCommas(const QString& text);

// Each "[*]" replaced by the value's text, stopping after the first when that text itself holds
// "[*]".
QString glFillPlaceholder(const QString& text, const QVariant& value);

// Case-insensitive replacement, searching on after each inserted replacement; true when
// something was replaced.
bool glReplaceNoCase(QString& text, const QString& find, const QString& replacement, bool firstOnly);

// Non-overlapping case-insensitive occurrences, scanning from the left; 0 for an empty find.
int32_t glCountNoCase(const QString& text, const QString& find);

// Mode 0: the sum of the character codes; mode 1: the sum of code * i * i + 3 over the positions
// i from 1. Codes are UTF-16 code units; the sums wrap around as 32-bit signed numbers. Any other
// mode gives 0.
int32_t glTextChecksum(const QString& text, int32_t mode);

// The first sub-match of the first match (multi-line, global, ignoring case), else the whole
// match; "" when the pattern does not match or is not a valid pattern.
QString txRegexMatch(const QString& text, const QString& pattern);

} // namespace korva
