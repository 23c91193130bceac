// The formats of outside databases that import and export can read and write.
#pragma once

namespace korva {

// Loads the outside-database formats at start-up.
void ieDataFormatsLoad();

} // namespace korva
