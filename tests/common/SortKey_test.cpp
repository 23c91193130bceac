/*
 * Checks that sort keys, compared as plain text, put values in the right order. Numbers, dates and
 * times become digit strings of fixed width, which is what lets a comparison character by
 * character stand in for one by value. Plain texts are only folded to lower case.
 */
#include "common/SortKey.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace korva;

TEST(SortKey, NumberKeysSortInNumericOrder)
{
    const std::vector<QString> ascending = {QStringLiteral("-99999999.999999"), QStringLiteral("-1000"),
        QStringLiteral("-2,5"), QStringLiteral("-1"), QStringLiteral("-0.000001"), QStringLiteral("-0"),
        QStringLiteral("0"), QStringLiteral("0.000001"), QStringLiteral("2"), QStringLiteral("10"),
        QStringLiteral("10.5"), QStringLiteral("1E3"), QStringLiteral("999999999.999999")};
    for (std::size_t i = 1; i < ascending.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << ascending[i - 1] << " < " << ascending[i]);
        EXPECT_LT(glSortKey(ascending[i - 1], 1), glSortKey(ascending[i], 1));
    }
}

TEST(SortKey, NumberKeysHaveTheStoredLayout)
{
    // One sign digit, 24 integer digits, six decimals. A negative value gets sign digit 0 and is
    // stored as 100000000 plus the value, so -1 becomes 99999999 and larger magnitudes sort lower.
    // This also puts -0 just below 0.
    EXPECT_EQ(glSortKey(QStringLiteral("2"), 1), QStringLiteral("1000000000000000000000002000000"));
    EXPECT_EQ(glSortKey(QStringLiteral("-1"), 1), QStringLiteral("0000000000000000099999999000000"));
    EXPECT_EQ(glSortKey(QStringLiteral("-0"), 1), QStringLiteral("0000000000000000100000000000000"));
    EXPECT_EQ(glSortKey(QStringLiteral("abc"), 1), QStringLiteral("1000000000000000000000000000000"));
    // Cut, not rounded, to six decimals.
    EXPECT_EQ(glSortKey(QStringLiteral("0.0000019"), 1), QStringLiteral("1000000000000000000000000000001"));
    EXPECT_EQ(glSortKey(QStringLiteral("x"), 1).size(), 31);
}

TEST(SortKey, TextDateAndTimeKeys)
{
    // Year or hour takes five digits, the next two parts three each: 02024 003 007. A value that
    // cannot be read keeps its text, and an unknown kind gives an empty key.
    const struct {
        const char* value;
        int kind;
        const char* key;
    } cases[] = {
        {"Hello World", 0, "hello world"},
        {"2024-03-07", 2, "02024003007"},
        {"2024/3/7", 2, "02024003007"},
        {"7 March 2024", 2, "02024003007"},
        {"not a date", 2, "not a date"},
        {"14:05:09", 3, "00014005009"},
        {"2:05 PM", 3, "00014005000"},
        {"noon-ish", 3, "noon-ish"},
        {"anything", 4, ""},
        {"anything", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " kind " << c.kind);
        EXPECT_EQ(glSortKey(QString::fromUtf8(c.value), c.kind), QString::fromUtf8(c.key));
    }
}
