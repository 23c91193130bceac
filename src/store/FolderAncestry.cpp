/*
 * Climbs from a folder to its parents, loading one folder per step, to test descent or to collect
 * names. Both walks remember the ids they met, so a loop of parent ids cannot keep them running.
 */
#include "store/FolderAncestry.h"

#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"

#include <QSet>
#include <QStringList>

namespace korva {

namespace {
// Ids 1 and 2 are the head and the forms element: a parent id at or below it ends every walk up.
constexpr int32_t lastNonFolderId = 2;
} // namespace

bool qeFolderIsUnder(int32_t folderId, int32_t ancestorId)
{
    QSet<int32_t> seen;
    FolderInfo folder;
    for (int32_t id = folderId; id != mainFolderId && !seen.contains(id);) {
        if (id == ancestorId)
            return true;
        seen.insert(id);
        neLoadRoot(id, folder, false);
        if (folder.ParentId <= lastNonFolderId)
            return false;
        id = folder.ParentId;
    }
    return false;
}

QString qeFolderPath(int32_t folderId, bool force)
{
    if (!force && !neIsFolder(folderId))
        return {};
    if (folderId == mainFolderId)
        return QStringLiteral("Root");
    QStringList names;
    QSet<int32_t> seen;
    FolderInfo folder;
    // The step reads the parent from the folder the body has just loaded, so the load must stay in
    // each pass.
    for (int32_t id = folderId; id > lastNonFolderId && id != mainFolderId && !seen.contains(id); id = folder.ParentId) {
        seen.insert(id);
        neLoadRoot(id, folder, false);
        // Prepending turns the upward walk into a downward path: "B" inside "A" gives "A\B\".
        names.prepend(folder.Name + QLatin1Char('\\'));
    }
    return names.join(QString());
}

} // namespace korva
