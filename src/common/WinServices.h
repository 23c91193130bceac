// Small system services shared by many subsystems: URL escaping, flag texts, special folders,
// the character-set name and the last system error.
#pragma once

#include "common/RaisedError.h"

#include <QString>

#include <cstdint>

namespace korva {

// URLEncode's outcome: the escaped text, or the error it raised.
struct UrlEncodeResult {
    QString text;
    RaisedError error;
};
inline constexpr int urlEncodeMaxLength = 2048;

// Percent-escapes the URL (the "%" sign too) up to its first "?" or "#"; with plusForSpaces
// every "+" then becomes "%2B" and every blank "+".
UrlEncodeResult URLEncode(const QString& text, bool plusForSpaces);

// There are no 8.3 names here: the path itself while it exists, else "".
QString winShortPath(const QString& path);

// "True" for the stored true value -1 (or a C++ true), "False" for anything else.
QString winBoolToText(int32_t flag);
inline QString winBoolToText(bool flag) { return winBoolToText(flag ? int32_t(-1) : int32_t(0)); }
// True only for exactly "True".
bool winTextToBool(const QString& text);
int32_t winBoolTo01(double value);

// The shell folder of that number (5 documents, 26 per-user application data, ...) ending in
// "/"; "" for a number with no folder here.
QString winSpecialFolder(int32_t csidl);

// True unless listing the path fails (a folder that exists but cannot be read); a path that
// names nothing lists as empty, without failing.
bool winDirNoError(const QString& path);

// "WINDOWS-1251" under a Cyrillic single-byte locale, else "ISO-8859-1".
QString winAnsiCharsetName();

// "Error Number: n", CR LF, "Error Description: " and the system's text of the last error;
// "" when there is no error text.
QString winLastErrorText();

} // namespace korva
