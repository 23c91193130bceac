// The action language's side of the store's script link.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installStoreScripts();

} // namespace korva
