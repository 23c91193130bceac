// Leaving network mode.
#pragma once

namespace korva {

// Stops serving the open database (asking first while clients are connected) or disconnects
// from its server; alone it does nothing. False only when the user keeps the clients
// connected; the database then stays shared.
bool netStop();

} // namespace korva
