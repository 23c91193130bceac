// Whether the open model belongs to the source file of an import from another database of ours.
#pragma once

namespace korva {

// While set the model belongs to the source file: folders and records are read straight from
// the engine, bypassing every cache, and the main window's timers hold back.
extern bool gImportSourceOpen;

} // namespace korva
