/*
 * Checks the conversion between twips and the unit set in gProgram.measureUnit, where 0 gives
 * centimetres of 567 twips and other values inches of 1440. Each case writes that global before
 * converting, because the functions take the unit from there and not from an argument.
 */
#include "base/MeasureUnits.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "support/QStringPrinting.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(MeasureUnits, ConvertsBetweenTwipsAndTheChosenUnit)
{
    loadTestTexts();
    // 1000 / 567 is 1.7636, cut to 1.763. -1 / 567 is -0.00176, and cutting downwards gives
    // -0.002.
    const struct {
        int16_t unit;
        double twips;
        bool withName;
        const char* text;
    } cases[] = {
        {0, 1000, false, "1.763"},
        {0, 1000, true, "1.763 cm"},
        {0, 566.9, false, "0.999"},  // cut, not rounded
        {0, -1, false, "-0.002"},    // cut downwards
        {0, 0, false, "0"},
        {1, 1440, false, "1"},
        {1, 1440, true, "1 inch"},
        {2, 720, true, "0.5 inch"},  // any non-zero setting is inches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unit << ' ' << c.twips);
        gProgram.measureUnit = c.unit;
        EXPECT_EQ(glTwipsToUnitText(c.twips, c.withName), QString::fromUtf8(c.text));
    }
    gProgram.measureUnit = 0;
    EXPECT_DOUBLE_EQ(glUnitsToTwips(2.5), 1417.5);
    EXPECT_EQ(glUnitName(), QStringLiteral("cm"));
    gProgram.measureUnit = 1;
    EXPECT_DOUBLE_EQ(glUnitsToTwips(2.5), 3600);
    EXPECT_EQ(glTwipsPerUnit(true), 1440);
    EXPECT_EQ(glTwipsPerUnit(false), 567);
    // The setting is global, so centimetres are put back for the tests that follow.
    gProgram.measureUnit = 0;
}
