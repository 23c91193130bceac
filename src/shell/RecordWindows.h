// The state the record windows share.
#pragma once

#include <cstdint>

namespace korva {

// True (-1) when the record windows must be rebuilt before their next use (the forms changed
// or a database was opened).
extern int16_t gRecWindowsStale;

} // namespace korva
