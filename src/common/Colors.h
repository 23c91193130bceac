// Colours as 32-bit numbers in the Windows layout (red in bits 0-7, green 8-15, blue 16-23).
#pragma once

#include <cstdint>

namespace korva {

int32_t glColorGreen(int32_t color);
int32_t glColorBlue(int32_t color);
void glSplitColor(int32_t color, int32_t& red, int32_t& green, int32_t& blue);

// Each channel moved by n, kept within 0..255; negative n darkens.
int32_t glShiftColor(int32_t color, int32_t n);

// Each channel moved toward white by percent of its distance to white (away for negative
// percent), rounded half to even.
int32_t glTintColor(int32_t color, double percent);

// Black for a light background (mean of the channels above 150), else white.
int32_t glContrastColor(int32_t background);

} // namespace korva
