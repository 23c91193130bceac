#include "actions/RecordOperations.h"

#include "actions/RecordDelete.h"
#include "actions/RecordRuns.h"
#include "mainwindow/MainForm.h"
#include "net/DbAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "store/CloneRecords.h"
#include "store/CurrentFolder.h"
#include "base/CurrentUser.h"
#include "store/DbHead.h"
#include "store/FolderAncestry.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordMoves.h"
#include "store/RecordValues.h"
#include "store/SelectedRecordMoves.h"
#include "tableview/GridSelection.h"
#include "tableview/RecordRows.h"
#include "tableview/SelectedRecords.h"

#include <algorithm>

namespace korva {

namespace {

// The Record menu was opened for the shown record alone.
bool shownRecordOnly()
{
    const MainForm* form = MainForm::loaded();
    return form && form->mnuRecord->Tag() == QLatin1String("onlyone");
}

// The readable records selected in the main window's record grid.
std::vector<int32_t> mainGridSelection()
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    if (const grid::Grid* grid = mainRecordGrid())
        tsGetSelectedRecordIds(*grid, ids, count, true);
    ids.resize(size_t(std::max(count, 0)));
    return ids;
}

std::vector<int32_t> shownRecordAlone()
{
    return gCurRecord.Id > 0 ? std::vector<int32_t>{gCurRecord.Id} : std::vector<int32_t>{};
}

} // namespace

bool pvDeleteSelectedRecords(bool silent)
{
    const bool onlyOne = shownRecordOnly();
    if (!qeFolderIsUnder(gCurFolder.Id, gRecycleRootId)) {
        if (!onlyOne)
            return qeMoveSelectedRecords(gRecycleRootId);
        const std::vector<int32_t> ids = shownRecordAlone();
        return !ids.empty() && qeMoveRecords(ids.data(), 1, gRecycleRootId, gCurUser, gCurFolder.Id);
    }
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
        tsGetSelectedRecordIds(ids, count, true);
    }
    pvDeleteRecords(gCurRecord, MainForm::loaded(), gCurFolder, count, ids, false, false, false);
    return true;
}

bool pvCloneSelectedRecords()
{
    std::vector<int32_t> ids = mainGridSelection();
    if (ids.empty())
        return false;
    if (shownRecordOnly())
        ids = shownRecordAlone();
    return qeCloneRecords(int32_t(ids.size()), ids, gCurFolder.Id, gCurUser, false);
}

bool pvRestoreRecords()
{
    const std::vector<int32_t> ids = mainGridSelection();
    std::vector<int32_t> previous;
    for (int32_t id : ids) {
        RecordData record;
        neLoadQeRec(id, record, false, true);
        previous.push_back(qeGetData(record, fieldPreviousFolder).toInt());
    }
    const int32_t source = gCurFolder.Id;
    forEachRecordRun(ids, [&](size_t i) { return previous[i]; }, [source](const std::vector<int32_t>& run, int32_t folderId) {
        if (neIsFolder(folderId))
            qeMoveRecords(run.data(), int32_t(run.size()), folderId, gCurUser, source);
        else
            ui::Beep();
    });
    return false;
}

} // namespace korva
