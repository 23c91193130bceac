// Whether an import has switched the storage engine to another database file.
#pragma once

namespace korva {

// While set, folders and records are read straight from the engine, bypassing every cache.
extern bool gImportSourceOpen;

} // namespace korva
