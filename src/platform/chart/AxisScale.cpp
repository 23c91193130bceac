#include "platform/chart/AxisScale.h"

#include <algorithm>
#include <cmath>

namespace korva::chart {

AxisScale niceScale(double low, double high, int maxTicks)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high - low <= 0)
        high = low + 10;
    const double rough = (high - low) / std::max(1, maxTicks);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * magnitude;
    for (const double m : { 1.0, 2.0, 5.0 }) {
        if (m * magnitude >= rough * (1 - 1e-9)) {
            step = m * magnitude;
            break;
        }
    }
    // The bounds are whole steps; a value a hair beyond one (rounding) does not add a step.
    AxisScale scale;
    scale.step = step;
    scale.min = std::floor(low / step + 1e-9) * step;
    scale.max = std::ceil(high / step - 1e-9) * step;
    return scale;
}

} // namespace korva::chart
