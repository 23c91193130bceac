#include "base/TextCodec.h"

namespace korva {

// Base64 uses only letters, digits, "+", "/" and "=": none of them is a separator of the
// stored formats, and the encoding of one byte or more is never empty.
QString encodeBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray decodeBytes(const QString& text)
{
    const auto result
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

QString txEncodeString(const QString& text)
{
    if (text.isEmpty())
        return {};
    return encodeBytes(text.toUtf8());
}

QString txDecodeString(const QString& text)
{
    if (text.isEmpty())
        return {};
    QByteArray bytes = decodeBytes(text);
    // A short text ending in a zero byte carries a terminator of the writer, not a character.
    if (!bytes.isEmpty() && bytes.size() <= 3 && bytes.back() == '\0')
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

} // namespace korva
