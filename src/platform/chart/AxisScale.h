// The value axis' scale: round numbers from a little below the lowest to above the highest value.
#pragma once

namespace korva::chart {

struct AxisScale {
    double min = 0, max = 1, step = 1;
};

// Steps of 1, 2 or 5 times a power of ten, at most maxTicks of them; the scale always holds 0.
// A range without extent (no data, or all values equal) gets an extent of its own.
AxisScale niceScale(double low, double high, int maxTicks);

} // namespace korva::chart
