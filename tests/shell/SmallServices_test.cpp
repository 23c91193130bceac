/*
 * Checks small helpers: a number read from the tail of a key, clamping and low-byte arithmetic,
 * and a style number turned into a picture box's border and appearance.
 */
#include "dialogs/SmallServices.h"
#include "platform/ui/PictureBox.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(SmallServices, KeyNumbersAfterTheFourthCharacter)
{
    // Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; a decimal comma works
    // too, 1,5 giving 2.
    const struct {
        const char* key;
        int32_t number;
    } cases[] = {
        {"ffff12", 12}, {"ffff-1", -1}, {"ffff", 0}, {"ff", 0}, {"", 0},
        {"ffff2.5", 2}, {"ffff3.5", 4}, {"ffffabc", 0}, {"ffff1,5", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(suKeyNumber(c.key), c.number);
    }
}

TEST(SmallServices, NotNegativeAndLowByte)
{
    EXPECT_EQ(suNotNegative(-5), 0);
    EXPECT_EQ(suNotNegative(7), 7);
    EXPECT_EQ(suNotNegative(-0.5), 0.0);
    EXPECT_EQ(suLowByte(0x1234), 0x34);
    EXPECT_EQ(suLowByte(-1), 0xFF);
}

TEST(SmallServices, BorderStylesOfPictureBoxes)
{
    const struct {
        int16_t style;
        int16_t border;
        int16_t appearance;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {0, 0, 0}, {7, 0, 0}};
    ui::PictureBox box;
    // One box goes through all rows in order, starting with both values set so that the first row
    // has something to clear.
    box.setBorderStyle(1);
    box.setAppearance(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        suSetBorderStyle(box, c.style);
        EXPECT_EQ(box.BorderStyle(), c.border);
        EXPECT_EQ(box.Appearance(), c.appearance);
    }
    // No border already: style 0 leaves the appearance as it is.
    box.setAppearance(1);
    suSetBorderStyle(box, 0);
    EXPECT_EQ(box.Appearance(), 1);
}
