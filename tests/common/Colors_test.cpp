/*
 * Checks arithmetic on colours packed into one int32_t, with red in the lowest byte, green above
 * it and blue in the third. The first test takes a colour apart, and the second compares shifted,
 * tinted and contrast colours with values packed by a local helper. The top byte carries no
 * colour, so inputs with it set must give the same channels.
 */
#include "common/Colors.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {
// Each argument must be 0 to 255: nothing is clamped here, so a larger one would spill into the
// next channel.
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
} // namespace

TEST(Colors, ChannelsComeFromTheLow24BitsOnly)
{
    // The set top byte also makes the value negative, so a split that let the sign through would
    // show up in blue.
    const int32_t color = int32_t(0xFF123456u);
    EXPECT_EQ(glColorGreen(color), 0x34);
    EXPECT_EQ(glColorBlue(color), 0x12);
    // Starting at -1, which no channel can be, shows an output that was never written.
    int32_t r = -1, g = -1, b = -1;
    glSplitColor(color, r, g, b);
    EXPECT_EQ(r, 0x56);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x12);
}

TEST(Colors, ShiftTintAndContrast)
{
    // A tint moves each channel by a percentage of its distance to 255: 100 + 155 * 0.5 = 177.5
    // and 100 - 155 * 0.5 = 22.5. Both ties go to the even neighbour, 178 and 22.
    const struct {
        const char* name;
        int32_t got;
        int32_t want;
    } cases[] = {
        {"shift lightens and clamps at 255", glShiftColor(rgb(250, 100, 0), 10), rgb(255, 110, 10)},
        {"shift darkens and clamps at 0", glShiftColor(rgb(5, 100, 255), -10), rgb(0, 90, 245)},
        {"tint 50% of 100 is 177.5, to 178", glTintColor(rgb(100, 100, 100), 50), rgb(178, 178, 178)},
        {"tint -50% of 100 is 22.5, to 22", glTintColor(rgb(100, 100, 100), -50), rgb(22, 22, 22)},
        {"tint leaves 255 at 255", glTintColor(rgb(255, 0, 255), -50), rgb(255, 0, 255)},
        {"tint clamps below 0", glTintColor(rgb(10, 10, 10), -200), rgb(0, 0, 0)},
        {"tint 100% is white", glTintColor(rgb(1, 2, 3), 100), rgb(255, 255, 255)},
        {"contrast of 151 grey is black", glContrastColor(rgb(151, 151, 151)), 0},
        {"contrast of 150 grey is white", glContrastColor(rgb(150, 150, 150)), rgb(255, 255, 255)},
        {"contrast ignores the high byte", glContrastColor(int32_t(0x80FFFFFFu)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
}
