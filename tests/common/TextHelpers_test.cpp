/*
 * Pins down how the text helpers behave at their edges: positions outside the text, values that
 * are no number, empty search texts and sums that overflow. The larger groups are tables of input
 * and expected output run in a loop, with SCOPED_TRACE naming the failing row. The rows do not
 * depend on each other, so a new case needs only a new row.
 */
#include "common/TextHelpers.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(TextHelpers, PartsOfTextsNeverRunOutOfRange)
{
    // Mid counts from 1 and is all or nothing: start 2 with length 5 gives an empty text, not
    // "bc". Left and right shorten an excessive count to the whole text instead. The huge length
    // guards the range check, because 2 + 2147483647 does not fit in 32 bits.
    const QString abc = QStringLiteral("abc");
    const struct {
        const char* what;
        QString got;
        const char* want;
    } cases[] = {
        {"mid 2,2", mathSafeMid(abc, 2, 2), "bc"},
        {"mid 2,5 runs past the end", mathSafeMid(abc, 2, 5), ""},
        {"mid from 0", mathSafeMid(abc, 0, 1), ""},
        {"mid length 0", mathSafeMid(abc, 1, 0), ""},
        {"mid 3,1", mathSafeMid(abc, 3, 1), "c"},
        {"mid huge length", mathSafeMid(abc, 2, 2147483647), ""},
        {"left 3", glSafeLeft(abc, 3), "abc"},
        {"left 5", glSafeLeft(abc, 5), "abc"},
        {"left 2", glSafeLeft(abc, 2), "ab"},
        {"left 0", glSafeLeft(abc, 0), ""},
        {"left -1", glSafeLeft(abc, -1), ""},
        {"right 2", glSafeRight(abc, 2), "bc"},
        {"right 9", glSafeRight(abc, 9), "abc"},
        {"right -1", glSafeRight(abc, -1), ""},
        {"skip 3", glSkipLeft(abc, 3), ""},
        {"skip 1", glSkipLeft(abc, 1), "bc"},
        {"skip 0", glSkipLeft(abc, 0), "abc"},
        {"skip -2", glSkipLeft(abc, -2), "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, QString::fromUtf8(c.want));
    }
}

TEST(TextHelpers, ClampReadsTheValueAsText)
{
    // A text without a number ends at the lower bound, and a comma is accepted as the decimal
    // sign.
    EXPECT_EQ(glClamp(QStringLiteral("abc"), 1, 10), 1);
    EXPECT_EQ(glClamp(QStringLiteral("5,5"), 1, 10), 5.5);
    EXPECT_EQ(glClamp(42, 1, 10), 10);
    EXPECT_EQ(glClamp(-0.25, -1, 1), -0.25);
    EXPECT_EQ(glNullsToCommas(QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0)), QStringLiteral("a,b,"));
}

TEST(TextHelpers, FillsThePlaceholder)
{
    // Filling repeats from the start until no placeholder is left, which turns "[[*]*]" first into
    // "[*]" and then into nothing. A value that itself holds the placeholder would never finish,
    // so it is filled in once only.
    const struct {
        const char* text;
        QVariant value;
        const char* want;
    } cases[] = {
        {"[*] of [*]", 3, "3 of 3"},
        {"[*] of [*]", QStringLiteral("[*]x"), "[*]x of [*]"},
        {"no placeholder", 1, "no placeholder"},
        {"[[*]*]", QString(), ""},  // the first filling puts a new placeholder together
        {"Value: [*]", 2.5, "Value: 2.5"},
        {"[*]", true, "True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(glFillPlaceholder(QString::fromUtf8(c.text), c.value), QString::fromUtf8(c.want));
    }
}

TEST(TextHelpers, ReplacesAndCountsWithoutRegardToCase)
{
    // Inserted text is not searched again, otherwise replacing "a" by "bA" would not end. An empty
    // search text changes nothing and returns false. Case is compared letter by letter, so "ß"
    // does not equal "SS".
    const struct {
        const char* text;
        const char* find;
        const char* replacement;
        bool firstOnly;
        const char* want;
        bool replaced;
    } cases[] = {
        {"aAa", "a", "bA", false, "bAbAbA", true},
        {"Hello hello HELLO", "hello", "hi", true, "hi hello HELLO", true},
        {"Hello hello HELLO", "HeLLo", "x", false, "x x x", true},
        {"abc", "", "x", false, "abc", false},
        {"abc", "z", "x", false, "abc", false},
        {"Straße", "STRASSE", "x", false, "Straße", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(glReplaceNoCase(text, QString::fromUtf8(c.find), QString::fromUtf8(c.replacement), c.firstOnly),
            c.replaced);
        EXPECT_EQ(text, QString::fromUtf8(c.want));
    }
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times.
    EXPECT_EQ(glCountNoCase(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(glCountNoCase(QStringLiteral("AbAbab"), QStringLiteral("ab")), 3);
    EXPECT_EQ(glCountNoCase(QStringLiteral("abc"), QString()), 0);
}

TEST(TextHelpers, ChecksumsSumTheCodeUnits)
{
    // Mode 1 adds, for each code unit, its value times the square of its position counted from 1,
    // plus 3: "abc" gives 100 + 395 + 894 = 1389. The last row uses 1² + ... + 3000² = 500 * 3001
    // * 6001, computed unsigned because the sum has to wrap modulo 2^32.
    const struct {
        QString text;
        int32_t mode;
        int32_t sum;
    } cases[] = {
        {QString(), 0, 0},
        {QString(), 1, 0},
        {QStringLiteral("abc"), 0, 97 + 98 + 99},
        {QStringLiteral("abc"), 1, 97 * 1 + 3 + 98 * 4 + 3 + 99 * 9 + 3},
        {QStringLiteral("bca"), 0, 294},  // mode 0 cannot tell anagrams apart
        {QStringLiteral("é€"), 0, 0xE9 + 0x20AC},
        {QStringLiteral("abc"), 2, 0},
        {QString(3000, QChar(0xFFFF)), 1, static_cast<int32_t>(3000u * 3u + 0xFFFFu * 500u * 3001u * 6001u)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text.left(10) << " mode " << c.mode);
        EXPECT_EQ(glTextChecksum(c.text, c.mode), c.sum);
    }
}
