/*
 * Each routine takes the colour apart with channel, changes or sums the parts, and packs results
 * with joinChannels, which needs every part already within 0..255.
 */
#include "common/Colors.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// The mask keeps a set top byte or sign bit out of the result.
int32_t channel(int32_t color, int shift) { return (color >> shift) & 0xFF; }

int32_t joinChannels(int32_t red, int32_t green, int32_t blue) { return red | (green << 8) | (blue << 16); }

} // namespace

int32_t glColorGreen(int32_t color) { return channel(color, 8); }

int32_t glColorBlue(int32_t color) { return channel(color, 16); }

void glSplitColor(int32_t color, int32_t& red, int32_t& green, int32_t& blue)
{
    red = channel(color, 0);
    green = channel(color, 8);
    blue = channel(color, 16);
}

int32_t glShiftColor(int32_t color, int32_t n)
{
    // Added in 64 bits, since c + n could overflow int32_t before the clamp.
    const auto shift = [n](int32_t c) { return int32_t(std::clamp<int64_t>(int64_t(c) + n, 0, 255)); };
    return joinChannels(shift(channel(color, 0)), shift(channel(color, 8)), shift(channel(color, 16)));
}

int32_t glTintColor(int32_t color, double percent)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const auto tint = [percent](int32_t c) {
        // For example, 100 at 50 percent gives 177.5, stored as 178.
        return int32_t(std::nearbyint(std::clamp(c + (255 - c) * percent / 100.0, 0.0, 255.0)));
    };
    return joinChannels(tint(channel(color, 0)), tint(channel(color, 8)), tint(channel(color, 16)));
}

int32_t glContrastColor(int32_t background)
{
    const int32_t sum = channel(background, 0) + channel(background, 8) + channel(background, 16);
    // Comparing sums avoids a division; a sum of exactly 450 gives white.
    return sum > 3 * 150 ? 0 : joinChannels(255, 255, 255);
}

} // namespace korva
