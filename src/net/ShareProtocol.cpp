/*
 * Gives the share its name and turns message fields into 32-bit integers.
 */
#include "net/ShareProtocol.h"

#include "common/SafeVal.h"

#include <cmath>
#include <limits>

namespace korva {

QString netShareName() { return QStringLiteral("korva_v6"); }

std::optional<int32_t> netIntField(const QString& text)
{
    const double value = mathSafeVal(text, true);
    // Compared as double before the cast, which is undefined out of range: "3000000000" gives
    // nothing.
    if (!std::isfinite(value) || value != std::trunc(value) || value < double(std::numeric_limits<int32_t>::min())
        || value > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return int32_t(value);
}

} // namespace korva
