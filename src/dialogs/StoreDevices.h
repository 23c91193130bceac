// The windows' side of the store's device link: the printer's settings and the scratch picture.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installStoreDevices();

} // namespace korva
