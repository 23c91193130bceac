/*
 * Cuts off the prefix, rounds the rest and checks the range before the cast, so a number that does
 * not fit int32_t gives 0.
 */
#include "store/KeyNumber.h"

#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"

#include <cmath>
#include <cstdint>

namespace korva {

int32_t suKeyNumber(const QString& key)
{
    const QString tail = mathSafeMid(key, 5, int32_t(key.size()) - 4);
    const double value = roundHalfEven(mathSafeVal(tail, false));
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return int32_t(value);
}

} // namespace korva
