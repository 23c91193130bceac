// The windows' side of the store's session link.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installSessionWindows();

} // namespace korva
