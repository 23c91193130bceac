// The one codec for stored encoded texts: bytes become a text free of the characters that
// separate the stored formats (double quote, CR, LF, Chr(5) to Chr(8)), and back.
#pragma once

#include <QByteArray>
#include <QString>

namespace korva {

// Byte level: decoding an encoded text gives the bytes back; a non-empty input gives a
// non-empty text. A text that is not a valid encoding decodes to empty bytes.
QString encodeBytes(const QByteArray& bytes);
QByteArray decodeBytes(const QString& text);

// Text level: the text's bytes in the system code page (UTF-8) pass through the codec.
// Texts that hold one character 0..255 per byte survive the round trip unchanged.
QString txEncodeString(const QString& text);
QString txDecodeString(const QString& text);

} // namespace korva
