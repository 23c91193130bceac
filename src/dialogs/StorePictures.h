// The windows' side of the store's picture link: the scratch picture box.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installStorePictures();

} // namespace korva
