// Saving everything the open database holds in memory, and closing it.
#pragma once

#include <cstdint>

namespace korva {

// neCloseDb calls in progress; the sharing code starts no close of its own while above 0.

// Writes the current folder, the head, the forms and the main window's record as one batch.
// True when all of it is stored; always true without an open database or as a sharing client
// (which writes nothing). When the engine refuses (a full disk), the user is told, nothing of
// the batch is kept in the file and the edits stay in memory for the next save.
[[nodiscard]] bool neSaveAll();

// Closes the open database: its close timers may refuse, then the sharing guard; after that
// the close is logged, everything saved, the periodic backup copy made when it is due, the
// caches emptied, the engine file closed and the backup copy made at opening deleted. True when no database is open afterwards; a failed save keeps it open.
[[nodiscard]] bool neCloseDb();

// The hook called at start-up and when the main window is about to close; it does nothing.
void neEmptyHook();

} // namespace korva
