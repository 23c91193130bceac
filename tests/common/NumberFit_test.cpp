/*
 * Checks which texts count as numbers, and how a number is fitted into a given width. Fitting
 * tries the full size first, then a smaller scale down to a floor, and at last replaces the digits
 * with # marks, so that a cut number is never shown as if it were whole.
 */
#include "common/NumberFit.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(NumberFit, NumbersDatesAndTimesReadAsNumbersAndTextsDoNot)
{
    // An exponent needs digits on both sides, so E5 and 12e fail, and a line break between digits
    // makes the text no number.
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"250680.50", true},
        {"-1,234,567", true},
        {"1 234 567,00", true},
        {"\u20ac 1.234,50", true},
        {"(12.5 %)", true},
        {"2026-12-28", true},
        {"28.12.2026 10:30", true},
        {"1.5E+12", true},
        {"", false},
        {"-", false},
        {"Zange 2", false},
        {"v1.2", false},
        {"E5", false},
        {"12e", false},
        {"12\r\n34", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readsAsNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

// Characters 10 wide at the font's own size, scaled with it.
double tenWide(const QString& text, double scale)
{
    return 10 * scale * double(text.size());
}

TEST(NumberFit, WholeInItsOwnFontShrunkDownToTheFloorOrMarked)
{
    // The ten digits need 100 at full size. Width 90 gives scale 0.9, and 75 still meets the
    // floor. At 74 the marks return to full size, where seven of them take 70.
    const struct {
        const char* name;
        double width;
        const char* text;
        double scale;
    } cases[] = {
        {"fits", 100, "1234567890", 1},
        {"shrunk to fit", 90, "1234567890", 0.9},
        {"shrunk to the floor", 75, "1234567890", numberShrinkFloor},
        {"below the floor: as many marks as fit", 74, "#######", 1},
        {"a mark at least", 3, "#", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedNumber fitted = numberFittedToWidth(QStringLiteral("1234567890"), c.width, tenWide);
        EXPECT_EQ(fitted.text, QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(fitted.scale, c.scale);
    }
}
