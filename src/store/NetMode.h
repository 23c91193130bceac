// How the open database is shared.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

extern int16_t& gNetMode;  // 0 used alone, 1 served by this program, 2 opened from a server

} // namespace korva
