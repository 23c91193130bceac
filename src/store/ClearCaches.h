// Emptying the caches and id maps of the open database (open and close).
#pragma once

#include <cstdint>

namespace korva {

// True once the static script variables of the open database were loaded; cleared with the
// caches, so that the next database loads its own.

// Empties the record and folder caches, the id maps, the open-record pool and the global
// script variables.
void neClearCaches();

} // namespace korva
