// The recent-files list of the File menu and the start page.
#pragma once

#include <QString>

namespace korva {

// Puts the path at the top of gRecentFiles (an entry naming the same file, compared as
// canonical paths, moves up instead of doubling), refreshes the File menu's items and saves
// the program settings.
void suAddRecentFile(const QString& path);

// Takes entry index (0 to 31) out of the list, the later entries moving up, refreshes the File
// menu's items and saves the program settings. An index outside the list does nothing.
void removeRecentFile(int index);

} // namespace korva
