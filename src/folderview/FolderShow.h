// Showing a folder in the main window.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct VarStore;

// Makes the folder the main window's current folder and shows it: its records in the grid with
// one of them on the form, or its page, saved query, calendar or chart. recordId names the record
// to show first (0: the one shown there last, else the first the user may read); noRecord shows
// the folder without a current record. The folder left is saved first; when its record cannot be
// left, nothing changes.
void frSetRoot(int32_t folderId, int32_t recordId, bool noRecord);
// Shows the current folder again.
void frRefreshFolder();

// Forgets what the folder view keeps between folders (the program starts afresh).
void resetFolderShowState();

} // namespace korva
