/*
 * Checks how loosely written numbers are normalised and read. Normalising replaces what cannot
 * belong to a number by points, and with trimming it also drops surrounding text and digit
 * grouping. Reading takes the number at the start of the text and gives 0 where there is none, so
 * callers get no error. Both follow the same character rules: "1e3" normalises to "1.3" and also
 * reads as 1.3.
 */
#include "common/SafeVal.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

using namespace korva;

TEST(SafeVal, NormalizingWithoutTrimKeepsTheLength)
{
    // One character in gives one out: digits, spaces, minus and a capital E stay, a plus stays
    // after E, and the rest turns into a point. The accented letter is two bytes but one
    // character, so it gives one point; its literal is split because the 5 would otherwise join
    // the hex escape.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1,5", "1.5"},
        {"12 kg", "12 .."},
        {"1e3", "1.3"},
        {"1E+3", "1E+3"},
        {"+5", ".5"},
        {"a+b", "..."},
        {"-7 000", "-7 000"},
        {"\xc3\xa9" "5", ".5"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(glNormalizeNumText(QString::fromUtf8(c.in), false), QString::fromUtf8(c.out));
    }
}

TEST(SafeVal, NormalizingWithTrimFindsTheDecimalPoint)
{
    // The last comma or point becomes the decimal point and earlier ones are dropped, so
    // "1,234,567" gives 1234.567. Apostrophes and backquotes are plain grouping marks.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"EUR 1.234,56", "1234.56"},
        {"1,234,567", "1234.567"},
        {"1'234.5", "1234.5"},
        {"$ 12", "12"},
        {"12.5 %", "12.5"},
        {"1`000'000.25", "1000000.25"},
        {"'12", "12"},
        {"abc", "..."},
        {"", ""},
        {"-3,5 kg", "-3.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(glNormalizeNumText(QString::fromUtf8(c.in), true), QString::fromUtf8(c.out));
    }
}

TEST(SafeVal, ReadsTextsOfAnyStyleAndNeverFails)
{
    // Reading stops at the first character that does not fit, so "1.2.3" gives 1.2 and "5-3" gives
    // 5. Spaces are skipped, even inside an exponent, an unfinished exponent is ignored, and a
    // number too large for a double gives 0.
    const struct {
        const char* in;
        bool trim;
        double out;
    } cases[] = {
        {"", false, 0},
        {"1e3", false, 1.3},
        {"1E3", false, 1000},
        {"1E+3", false, 1000},
        {"1E-3", false, 0.001},
        {"1E", false, 1},
        {"1E+", false, 1},
        {"1E 5", false, 100000},
        {"-2.5E+ 2", false, -250},
        {"1.5E3x", false, 1500},
        {"12 345 678 901 234 567", false, 12345678901234567.0},
        {"1,5", false, 1.5},
        {"+5", false, 0.5},
        {"12abc", false, 12},
        {"1.2.3", false, 1.2},
        {"5-3", false, 5},
        {"1 000", false, 1000},
        {" - 5", false, -5},
        {"--5", false, 0},
        {"abc", false, 0},
        {"1E400", false, 0},
        {"EUR 1.234,56", true, 1234.56},
        {"1'234.5", true, 1234.5},
        {"1.234,56 EUR", false, 1.234},
        {"-", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in << (c.trim ? " trimmed" : ""));
        EXPECT_DOUBLE_EQ(mathSafeVal(QString::fromUtf8(c.in), c.trim), c.out);
        // The Latin-1 overload has no trim argument, so it is compared for untrimmed cases.
        if (!c.trim) {
            EXPECT_DOUBLE_EQ(mathSafeVal(QLatin1StringView(c.in)), c.out) << "read in place";
        }
    }
}

// Short decimals are computed without the general conversion; both must give the same double.
TEST(SafeVal, ShortDecimalsReadExactlyAsTheGeneralConversion)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + int(random() % 17);
        std::string text = random() % 4 ? "" : "-";
        // A position of 0 or of digits writes no point, so whole numbers occur as well.
        const int point = int(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                text += '.';
            text += char('0' + random() % 10);
        }
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        SCOPED_TRACE(text);
        const double read = mathSafeVal(QString::fromStdString(text), false);
        EXPECT_EQ(read, expected == 0 ? 0.0 : expected);
        // A text like "-0" must give plain zero, and EXPECT_EQ cannot tell since -0.0 equals 0.0.
        EXPECT_FALSE(std::signbit(read) && read == 0);
        EXPECT_EQ(mathSafeVal(QLatin1StringView(text.data(), qsizetype(text.size()))), read);
    }
}

TEST(SafeVal, InPlaceNormalizingChangesTheTextAndAnswersIt)
{
    QString text = QStringLiteral("3,25 m");
    EXPECT_EQ(glNormalizeNumTextInPlace(text), QStringLiteral("3.25 ."));
    EXPECT_EQ(text, QStringLiteral("3.25 ."));
}
