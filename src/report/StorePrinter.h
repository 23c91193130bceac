// The printing layer's side of the store's printer link.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installStorePrinter();

} // namespace korva
