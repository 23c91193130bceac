/*
 * Turns the stored number into a usable count, dropping any fraction before the limits apply, so
 * 2.9 counts as 2.
 */
#include "actions/UserFunctionParams.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"

#include <algorithm>
#include <cmath>

namespace korva {

int32_t pvUserFuncParamCount(const QString& params)
{
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    const double value = mathSafeVal(ParGet(params, QStringLiteral("parn")), true);
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::clamp<double>(std::trunc(value), 0, maxUserFuncParams));
}

} // namespace korva
