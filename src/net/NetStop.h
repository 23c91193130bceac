// Leaving network mode: the sharing guard asked before the open database closes.
#pragma once

namespace korva {

// Stops serving the open database or disconnects from its server. False when the user keeps
// the clients connected; the database then stays shared. Until sharing exists, no client can
// be connected, so leaving network mode always succeeds.
bool netStop();

} // namespace korva
