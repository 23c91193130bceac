// Serving the open database to other copies of the program.
#pragma once

#include <cstdint>

namespace korva {

// Start-up set-up of sharing: the engine's network callbacks and the receive buffer.
void netInit();

// Starts serving the open database on the port; sets gNetMode to 1 on success, else tells the
// user why not. True when the program serves the database afterwards.
bool netShareStart(int32_t port);

} // namespace korva
