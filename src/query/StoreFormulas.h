// The formula and rule layers' side of the store's formula link.
#pragma once

namespace korva {

// Installs the link (start-up and the program reset).
void installStoreFormulas();

} // namespace korva
