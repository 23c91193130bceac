#include "shell/RecentFiles.h"

#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/OptionsFile.h"

#include <QFileInfo>

namespace korva {

namespace {

// The same file on disk, whatever the spelling; letter case counts (Linux file systems).
bool sameFile(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    if (!canonicalA.isEmpty())
        return canonicalA == QFileInfo(b).canonicalFilePath();
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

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
    suSaveOptions();
}

// Stand-in: the File menu's recent-file items are not rebuilt here; until the main window
// keeps them, only the list changes.
void suClearRecentFiles()
{
    if (suMsgBox(txGetText(2965, 1), MsgBoxYesNoCancel | MsgBoxQuestion) == AnswerYes)
        gRecentFiles.fill(QStringLiteral("-"));
}

void removeRecentFile(int index)
{
    if (index < 0 || index >= recentFileSlots)
        return;
    for (int i = index; i < recentFileSlots - 1; ++i)
        gRecentFiles[size_t(i)] = gRecentFiles[size_t(i + 1)];
    gRecentFiles[size_t(recentFileSlots - 1)] = QStringLiteral("-");
    suSaveOptions();
}

} // namespace korva
