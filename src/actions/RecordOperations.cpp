/*
 * Turns the delete, clone and restore commands into lists of record ids, taken from the shown
 * record or a grid selection, and hands them to the store's move, clone and delete functions.
 * Delete depends on the current folder: outside the recycle bin it is a move into the bin,
 * otherwise a permanent deletion. Restore looks up each record's previous folder first and then
 * moves neighbouring records with the same folder together.
 */
#include "actions/RecordOperations.h"

#include "actions/RecordDelete.h"
#include "actions/RecordRuns.h"
#include "actions/RecordViewsLink.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/BeepLink.h"
#include "net/DbAction.h"
#include "store/CloneRecords.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAncestry.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordMoves.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/SelectedRecordMoves.h"

#include <algorithm>

namespace korva {

namespace {

// The readable records selected in the main window's record grid.
std::vector<int32_t> mainGridSelection()
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    recordViewsLink().mainGridSelectedRecordIds(ids, count, true);
    // The count, not the vector's length, says how many ids are valid. With no window link
    // installed it is 0, and a negative count also ends as an empty list.
    ids.resize(size_t(std::max(count, 0)));
    return ids;
}

// Empty when the current record's id is 0 or less, so callers must check before they use the first
// id.
std::vector<int32_t> shownRecordAlone()
{
    return gDatabase.curRecord.Id > 0 ? std::vector<int32_t>{gDatabase.curRecord.Id} : std::vector<int32_t>{};
}

} // namespace

bool pvDeleteSelectedRecords(bool silent)
{
    const bool onlyOne = recordViewsLink().shownRecordOnly();
    if (!qeFolderIsUnder(gDatabase.curFolder.Id, gDatabase.head.RecycleBinId)) {
        if (!onlyOne)
            return qeMoveSelectedRecords(gDatabase.head.RecycleBinId);
        const std::vector<int32_t> ids = shownRecordAlone();
        return !ids.empty()
            && qeMoveRecords(ids.data(), 1, gDatabase.head.RecycleBinId, gCurUser, gDatabase.curFolder.Id);
    }
    // Checked before the question, so that nobody confirms a deletion that is then refused.
    if (!netRequireLocal(false))
        return false;
    if (!silent && suMsgBox(txGetText(520, 1), MsgBoxYesNo | MsgBoxExclamation) != AnswerYes)
        return false;
    suShowProgress(1);
    std::vector<int32_t> ids;
    int32_t count = 0;
    if (onlyOne) {
        ids = shownRecordAlone();
        count = int32_t(ids.size());
    } else {
        // This is recordViewLink(), a different link from the recordViewsLink() asked above. The
        // ids are not trimmed here; the count travels beside them.
        recordViewLink().selectedRecordIds(ids, count, true);
    }
    pvDeleteRecords(
        gDatabase.curRecord, mainWindowLink().window(), gDatabase.curFolder, count, ids, false, false, false);
    return true;
}

bool pvCloneSelectedRecords()
{
    std::vector<int32_t> ids = mainGridSelection();
    if (ids.empty())
        return false;
    if (recordViewsLink().shownRecordOnly())
        ids = shownRecordAlone();
    return qeCloneRecords(int32_t(ids.size()), ids, gDatabase.curFolder.Id, gCurUser, false);
}

bool pvRestoreRecords()
{
    const std::vector<int32_t> ids = mainGridSelection();
    std::vector<int32_t> previous;
    for (int32_t id : ids) {
        RecordData record;
        (void)neLoadQeRec(id, record, false, true); // an unreadable record has no previous folder, and stays where it is
        // Each id must push exactly one entry, even after a failed load, because the runs below
        // find a record's folder by its position in ids.
        previous.push_back(qeGetData(record, fieldPreviousFolder).toInt());
    }
    const int32_t source = gDatabase.curFolder.Id;
    // A run that could not go back (the move told why) ends the restore: the runs after it
    // would fail alike, each told again, and stay in the recycle bin for another try.
    bool moving = true;
    // Only neighbours are joined: previous folders 5, 5, 8, 5 give three runs, two records to 5,
    // one to 8 and one to 5. A missing folder beeps but leaves moving true, so later runs are
    // still tried.
    forEachRecordRun(ids, [&](size_t i) { return previous[i]; }, [source, &moving](const std::vector<int32_t>& run, int32_t folderId) {
        if (!moving)
            return;
        if (neIsFolder(folderId))
            moving = qeMoveRecords(run.data(), int32_t(run.size()), folderId, gCurUser, source);
        else
            beepLink().beep();
    });
    return false;
}

} // namespace korva
