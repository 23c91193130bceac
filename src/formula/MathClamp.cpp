#include "formula/MathClamp.h"

namespace korva {

double mathClampLong(double value)
{
    // A NaN fails both comparisons and so gives 0 as well.
    return value >= -2147483648.0 && value <= 2147483647.0 ? value : 0.0;
}

} // namespace korva
