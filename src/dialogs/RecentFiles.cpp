#include "dialogs/RecentFiles.h"

#include "common/SameFile.h"
#include "mainwindow/MainWindowSettings.h"
#include "base/OptionsFile.h"

namespace korva {

void suAddRecentFile(const QString& path)
{
    const QString entry = path.trimmed();
    if (entry.isEmpty())
        return;
    int last = recentFileSlots - 1;
    for (int i = 0; i < recentFileSlots; ++i) {
        if (gRecentFiles[size_t(i)] != QLatin1String("-") && sameFile(gRecentFiles[size_t(i)], entry)) {
            last = i;
            break;
        }
    }
    for (int i = last; i > 0; --i)
        gRecentFiles[size_t(i)] = gRecentFiles[size_t(i - 1)];
    gRecentFiles[0] = entry;
    suUpdateRecentMenu();
    suSaveOptions();
}

void removeRecentFile(int index)
{
    if (index < 0 || index >= recentFileSlots)
        return;
    for (int i = index; i < recentFileSlots - 1; ++i)
        gRecentFiles[size_t(i)] = gRecentFiles[size_t(i + 1)];
    gRecentFiles[size_t(recentFileSlots - 1)] = QStringLiteral("-");
    suUpdateRecentMenu();
    suSaveOptions();
}

} // namespace korva
