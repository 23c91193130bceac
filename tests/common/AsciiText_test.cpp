#include "common/AsciiText.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// The one-character table and the longer texts give what QString::fromLatin1 gives, for
// every length around the word size and bytes on both sides of 0x80.
TEST(AsciiText, Latin1TextIsFromLatin1)
{
    const QByteArray all = [] {
        QByteArray bytes;
        for (int c = 1; c < 256; ++c)
            bytes.append(char(c));
        return bytes;
    }();
    for (qsizetype length = 0; length <= 13; ++length) {
        for (qsizetype at = 0; at + length <= all.size(); at += 7) {
            const QByteArrayView bytes(all.constData() + at, length);
            EXPECT_EQ(latin1Text(bytes), QString::fromLatin1(bytes)) << "length " << length << " at " << at;
        }
    }
    for (int c = 0; c < 256; ++c) {
        const char one = char(c);
        EXPECT_EQ(latin1Text(QByteArrayView(&one, 1)), QString(QChar(char16_t(c))));
    }
    EXPECT_TRUE(latin1Text(QByteArrayView()).isNull());
    const QString empty = latin1Text(QByteArrayView("", 0));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
}

// A shared one-character text changed by its holder leaves the table as it was.
TEST(AsciiText, ASharedCharacterIsCopiedWhenChanged)
{
    QString text = latin1Text("1");
    text.append(QLatin1Char('0'));
    EXPECT_EQ(text, QStringLiteral("10"));
    EXPECT_EQ(latin1Text("1"), QStringLiteral("1"));
}

// Narrowing checks every unit, at each place within a word and in the units past the last word.
TEST(AsciiText, NarrowIfAsciiFindsAnyUnitBeyondAscii)
{
    for (qsizetype length = 0; length <= 9; ++length) {
        const QString plain = QStringLiteral("abcdefghi").left(length);
        QByteArray out(length, '\0');
        EXPECT_TRUE(narrowIfAscii(out.data(), plain));
        EXPECT_EQ(out, plain.toLatin1());
        for (qsizetype at = 0; at < length; ++at) {
            for (const char16_t beyond : {u'\x80', u'\xe9', u'\u0100', u'\u20ac'}) {
                QString text = plain;
                text[at] = QChar(beyond);
                EXPECT_FALSE(narrowIfAscii(out.data(), text)) << "length " << length << " at " << at;
            }
        }
    }
}

// Texts decode to the same characters whether ASCII or not.
TEST(AsciiText, TextOfUtf8)
{
    for (const char* utf8 : {"", "7", "Item 12", "caf\xc3\xa9", "\xe2\x84\xaa", "2026-12-19 10:00:00"})
        EXPECT_EQ(textOfUtf8(utf8), QString::fromUtf8(utf8)) << utf8;
}

} // namespace
} // namespace korva
