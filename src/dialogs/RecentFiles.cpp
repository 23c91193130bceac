/*
 * Keeps gProgram.recentFiles as a fixed row of slots with the newest first, shifting entries to
 * add or remove one, then refreshing the menu and saving the options.
 */
#include "dialogs/RecentFiles.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/SameFile.h"
#include "mainwindow/MainWindowSettings.h"

namespace korva {

void suAddRecentFile(const QString& path)
{
    const QString entry = path.trimmed();
    if (entry.isEmpty())
        return;
    // Without a match the last slot is the one given up, so the oldest entry drops out.
    int last = recentFileSlots - 1;
    for (int i = 0; i < recentFileSlots; ++i) {
        if (gProgram.recentFiles[size_t(i)] != QLatin1String("-")
            && sameFile(gProgram.recentFiles[size_t(i)], entry)) {
            last = i;
            break;
        }
    }
    // Runs from the back so that no entry is overwritten before it is copied. Adding C to A, B, C
    // gives last = 2 and the result C, A, B.
    for (int i = last; i > 0; --i)
        gProgram.recentFiles[size_t(i)] = gProgram.recentFiles[size_t(i - 1)];
    gProgram.recentFiles[0] = entry;
    suUpdateRecentMenu();
    suSaveOptions();
}

void removeRecentFile(int index)
{
    if (index < 0 || index >= recentFileSlots)
        return;
    for (int i = index; i < recentFileSlots - 1; ++i)
        gProgram.recentFiles[size_t(i)] = gProgram.recentFiles[size_t(i + 1)];
    // "-" marks a free slot, which the search in suAddRecentFile skips.
    gProgram.recentFiles[size_t(recentFileSlots - 1)] = QStringLiteral("-");
    suUpdateRecentMenu();
    suSaveOptions();
}

} // namespace korva
