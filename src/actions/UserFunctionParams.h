// The parameters a user function declares in its parameter string.
#pragma once

#include "store/ActionLine.h"

#include <QString>

#include <cstdint>

namespace korva {

// A call hands a user function at most four parameters (P2 to P5). A larger stored "parn" is a
// damaged or foreign value; it is read as this many, so that no list or loop is sized by it.
inline constexpr int32_t maxUserFuncParams = actionParamSlots - 1;

// The function's "parn" (as a number), within 0..maxUserFuncParams.
int32_t pvUserFuncParamCount(const QString& params);

} // namespace korva
