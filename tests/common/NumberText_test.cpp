/*
 * Checks the conversions between numbers and text, and the rounding of halves. val reads as much
 * of the start of a text as forms a number and gives 0 if nothing does; cstr and str write numbers
 * with a point, whatever the locale. One test sends values through cstr and back through val.
 */
#include "common/NumberText.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <limits>

using namespace korva;

TEST(NumberText, ValReadsTheLeadingNumber)
{
    // Blanks between digits are skipped, and D marks an exponent as E does. Hex values that fit 16
    // bits are signed, so &HFFFF is -1 and &H8000 is -32768, while &H10000 is 65536. An exponent
    // without digits is dropped, and a number too large for a double gives 0.
    const struct {
        const char* in;
        double out;
    } cases[] = {
        {"12abc", 12},
        {" 1 2 3", 123},
        {"\t-4.5xyz", -4.5},
        {"+7", 7},
        {"1.2.3", 1.2},
        {"5-3", 5},
        {"1e3", 1000},
        {"1D2", 100},
        {"2.5E-1", 0.25},
        {"1E", 1},
        {"1E+", 1},
        {".5", 0.5},
        {"-.5", -0.5},
        {"&H1F", 31},
        {"&hff", 255},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&H", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"abc", 0},
        {"1E400", 0},
        {"1,5", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(val(QString::fromUtf8(c.in)), c.out);
    }
}

TEST(NumberText, CStrWritesFifteenSignificantDigitsWithAPoint)
{
    // Fifteen digits hide the binary error of 0.1 + 0.2. 1e15 would need sixteen, so it is written
    // with an exponent, as is anything below 0.0001 such as 1E-05.
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e100, "1E+100"},
        {-1234.5678, "-1234.5678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(cstr(c.in), QString::fromLatin1(c.out));
    }
    // str keeps a blank where a minus sign would stand, for zero too.
    EXPECT_EQ(str(5), QStringLiteral(" 5"));
    EXPECT_EQ(str(-5), QStringLiteral("-5"));
    EXPECT_EQ(str(0), QStringLiteral(" 0"));
}

TEST(NumberText, CStrAndValRoundTrip)
{
    // These values have at most fifteen significant digits; cstr would drop more, and they could
    // not come back equal.
    for (double v : {0.5, -17.25, 1e-7, 6.02214076e23, 2147483647.0, 0.1}) {
        SCOPED_TRACE(v);
        EXPECT_DOUBLE_EQ(val(cstr(v)), v);
    }
}

TEST(NumberText, RoundingTakesHalvesToTheEvenNeighbour)
{
    // 0.125 and 0.375 are exact in binary, so they are true halves. A negative digit count acts as
    // 0: 1.5 gives 2, where rounding to tens would give 0.
    const struct {
        double in;
        int digits;
        double out;
    } cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {2.4, 0, 2},
        {2.6, 0, 3},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {1.5, -1, 2},
        {12.345678, 3, 12.346},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in << " to " << c.digits);
        EXPECT_DOUBLE_EQ(roundHalfEven(c.in, c.digits), c.out);
    }
}
