/*
 * Reorders the current folder's id list in memory by a computed permutation, then refills the grid
 * from it, through the quick filter when the folder has one and directly otherwise.
 */
#include "store/CurrentFolderSort.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordSort.h"
#include "store/RecordViewLink.h"

#include <algorithm>
#include <vector>

namespace korva {

void qeSortCurrentFolder(const QString& sortText, bool progress)
{
    // The smaller of the two bounds the loop and the copy, so a count above the list's size cannot
    // index past its end.
    const int32_t count
        = std::min(gDatabase.curFolder.RecordCount, int32_t(gDatabase.curFolder.RecordIds.size()));
    if (gProgram.progressShown || count < 2)
        return;
    std::vector<int32_t> order;
    neSortRecords(gDatabase.curFolder.RecordIds, count, sortText, order, progress);
    std::vector<int32_t> sorted(size_t(count), 0);
    // The order holds positions, not ids: ids 7, 9, 4 with order 2, 0, 1 become 4, 7, 9.
    for (int32_t i = 0; i < count; ++i)
        sorted[size_t(i)] = gDatabase.curFolder.RecordIds[size_t(order[size_t(i)])];
    std::copy(sorted.begin(), sorted.end(), gDatabase.curFolder.RecordIds.begin());

    // A quick filter keeps hiding what it hid: the folder is stored in its new order and the
    // filter runs over it again.
    bool filtered = false;
    if (recordViewLink().hasQuickFilter(gDatabase.curFolder.Id)) {
        if (!neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, true))
            suMsgBox(glFillPlaceholder(txGetText(2903, 3), engine::lastError()), MsgBoxExclamation);
        filtered = recordViewLink().fillQuickFilteredRows();
    }
    // A filter run that answers false also falls back to showing the full list.
    if (!filtered)
        recordViewLink().setRecordRows(gDatabase.curFolder.RecordIds, count, true);
    if (gDatabase.curRecord.Id > 0)
        recordViewLink().selectRecordRow(gDatabase.curRecord.Id);
    recordViewLink().fillVisibleRows(false);
    if (progress)
        suShowProgress(200);
}

} // namespace korva
