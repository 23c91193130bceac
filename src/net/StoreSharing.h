// The sharing protocol's side of the store's share link.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installStoreSharing();

} // namespace korva
