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

// True when the user set a quick filter on the folder's record grid.
bool frHasQuickFilter(int32_t folderId);
// Fills the record grid with the shown folder's records that its quick filter lets through, as
// the folder is stored, and marks the filtered columns; false when the folder has no quick
// filter or it did not run (it has said why).
bool frFillQuickFilteredRows(VarStore& vars);

// Forgets what the folder view keeps between folders (the program starts afresh).
void resetFolderShowState();

} // namespace korva
