// The state of an import from another database of ours: what outlives each switch to the source
// file and back (the source's folder paths, the marks of what existed before) and the switch's
// own flag (store/ImportSource.h). The id maps are in exchange/ImportIdMaps.h, the login cache
// in base/CurrentUser.h.
#pragma once

#include "store/ImportSource.h"

#include <QString>

#include <cstdint>

namespace korva {

// Starts an import session from the source file: empties the folder path maps and the id maps and
// the id fixing's formula buffer, and sets the marks to the current counts. The login given to the
// source when it was chosen is kept for the session.
void ieImportSessionBegin();

} // namespace korva
