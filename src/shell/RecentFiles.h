// The recent-files list of the File menu and the start page.
#pragma once

#include <QString>

namespace korva {

// Puts the path at the top of gRecentFiles (an entry naming the same file, compared as
// canonical paths, moves up instead of doubling) and saves the program settings.
void suAddRecentFile(const QString& path);

// Asks whether to clear the list (Yes, No, Cancel); on Yes every entry becomes "-". The
// settings keep the emptied list when the program ends.
void suClearRecentFiles();

// Takes entry index (0 to 31) out of the list, the later entries moving up, and saves the
// program settings. An index outside the list does nothing.
void removeRecentFile(int index);

} // namespace korva
