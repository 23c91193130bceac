/*
 * Checks that bytes and texts survive being encoded and decoded again, and that the encoded form
 * has none of the characters holdsSeparator looks for. Bytes go through encodeBytes and
 * decodeBytes, texts through txEncodeString and txDecodeString. The last test mixes the two pairs
 * to feed the text decoder bytes the text encoder need not produce.
 */
#include "base/TextCodec.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// The characters an encoded text must not hold: the double quote, both line break characters and
// the codes 5 to 8.
bool holdsSeparator(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\r' || u == '\n' || (u >= 5 && u <= 8))
            return true;
    }
    return false;
}

} // namespace

TEST(TextCodec, EveryByteValueRoundTripsAndEncodesWithoutSeparators)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        const QString encoded = encodeBytes(one);
        ASSERT_FALSE(encoded.isEmpty()) << b;
        ASSERT_FALSE(holdsSeparator(encoded)) << b;
        ASSERT_EQ(decodeBytes(encoded), one) << b;
        all.append(one);
    }
    // Every length residue of the encoding, with every byte in every position.
    for (int length = 0; length <= 256; ++length) {
        const QByteArray part = all.left(length) + all.right(256 - length);
        EXPECT_EQ(decodeBytes(encodeBytes(part)), part) << length;
    }
}

TEST(TextCodec, TextsRoundTripIncludingOneCharacterPerByteValues)
{
    QString packed;
    for (int c = 0; c < 256; ++c)
        packed.append(QChar(c));
    // The last case has each character from 0 to 255 once, including the zero character inside a
    // text.
    const QString cases[] = {
        QStringLiteral("x"),
        QStringLiteral("\x07" "\x06" "key\x07" "value with \"quotes\"\r\n\x07"),
        QStringLiteral("Größe ✓ 数据"),
        packed,
    };
    for (const QString& text : cases) {
        const QString encoded = txEncodeString(text);
        EXPECT_FALSE(encoded.isEmpty());
        EXPECT_FALSE(holdsSeparator(encoded));
        EXPECT_EQ(txDecodeString(encoded), text);
    }
    EXPECT_EQ(txEncodeString(QString()), QString());
    EXPECT_EQ(txDecodeString(QString()), QString());
}

TEST(TextCodec, DecodingDropsTheZeroByteOfShortTextsAndRefusesGarbage)
{
    // The lengths are passed because a plain C string would end at its zero byte. Three bytes with
    // a final zero decode to two characters, while four bytes keep the zero and give four.
    EXPECT_EQ(txDecodeString(encodeBytes(QByteArray("ab\0", 3))), QStringLiteral("ab"));
    EXPECT_EQ(txDecodeString(encodeBytes(QByteArray("abc\0", 4))).size(), 4);  // longer texts keep it
    // Text that cannot be decoded gives an empty string.
    EXPECT_EQ(txDecodeString(QStringLiteral("not base64 \x01!")), QString());
    EXPECT_EQ(txDecodeString(QStringLiteral("Größe")), QString());
}
