// The windows' side of the link through which the action language's commands reach them.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installCommandWindows();

} // namespace korva
