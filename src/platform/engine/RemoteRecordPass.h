// The server's read of a batch of elements for a client's bulk read. A batch of close ids is read
// in one pass of SQLite over their range, each element handed on where SQLite reads it: no row
// is stepped out to the engine and no element is copied for the pass. Elements stored in chunks
// (or damaged) and batches too sparse for a pass are read as EngineFile::readElements reads them.
#pragma once

#include "platform/engine/RecordRules.h"

#include <cstdint>

namespace korva::engine {

class EngineFile;

// Calls each(row, bytes, kind) once for every row of ids, in the order the reads take (mostly
// that of the ids; bytes null for a missing element). bytes may stand in SQLite's own memory:
// neither they nor a copy of them are kept past the call (a copy that is changed gets its own
// memory).
void passElements(EngineFile& file, const int32_t* ids, int32_t count, const ElementVisit& each);

} // namespace korva::engine
