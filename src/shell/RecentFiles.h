// The recent-files list of the File menu.
#pragma once

#include <QString>

namespace korva {

// Puts the path at the top of gRecentFiles (an entry naming the same file, compared as
// canonical paths, moves up instead of doubling) and saves the program settings.
void suAddRecentFile(const QString& path);

// Asks whether to clear the list; on Yes empties all its entries and saves the settings.
void suClearRecentFiles();

} // namespace korva
