// The state of an import from another database of ours: what outlives each switch to the source
// file and back (the source's folder paths, the marks of what existed before) and the switch's
// own flag. The id maps are in exchange/ImportIdMaps.h, the login cache in store/CurrentUser.h.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// While set the model belongs to the source file: folders and records are read straight from
// the engine, bypassing every cache, and the main window's timers hold back.
extern bool gImportSourceOpen;

// Starts an import session from the source file: empties the folder path maps and the id maps and
// the id fixing's formula buffer, and sets the marks to the current counts. The login given to the
// source when it was chosen is kept for the session.
void ieImportSessionBegin();

} // namespace korva
