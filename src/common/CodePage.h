// Windows code pages: bytes of a code page to text and back, for RTF's \'hh escapes and the
// formula keys defined on Windows-1252.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace korva {

// The code page a font's \fcharset stands for; `documentCodePage` answers for the
// default charset (1) and for charsets this program does not know.
int codePageForCharset(int charset, int documentCodePage);

// The \fcharset that names a single-byte Windows code page (0 for 1252).
int charsetForCodePage(int codePage);

// Decodes bytes of the given code page. Single-byte pages use built-in tables; the
// double-byte East Asian pages go through the system's converters. An unknown code
// page reads as Windows-1252, so no byte is lost.
QString decodeCodePage(int codePage, const QByteArray& bytes);

// The byte that stands for `ch` in a single-byte code page, if it has one.
std::optional<unsigned char> encodeCodePageChar(int codePage, char16_t ch);

// The single-byte code pages the writer may choose from, most common first.
const QList<int>& writableCodePages();

} // namespace korva
