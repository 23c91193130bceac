#include "actions/RecordDelete.h"

#include "common/IntMap.h"
#include "common/TextHelpers.h"
#include "folderview/FolderShow.h"
#include "forms/ElementControls.h"
#include "forms/FieldChange.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/RecordTitle.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "net/DbAction.h"
#include "net/DbChangeSend.h"
#include "store/NetMode.h"
#include "platform/engine/Engine.h"
#include "platform/grid/Grid.h"
#include "records/RecordForm.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "store/BatchCommit.h"
#include "store/CloneRecords.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordEdits.h"
#include "store/FolderSelection.h"
#include "store/FolderTreeList.h"
#include "store/FormDef.h"
#include "store/IdMaps.h"
#include "store/OpenRecordPool.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordFiles.h"
#include "store/RecordLocks.h"
#include "store/RecordLookup.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/RecordRowRefresh.h"
#include "tableview/RecordRows.h"

#include <QSet>

#include <algorithm>

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);
// From this many records on, rows are not removed one by one.
constexpr int32_t bulkDeleteRecords = 300;

struct HideProgressOnExit {
    ~HideProgressOnExit() { suShowProgress(200); }
};

QString deleteMessage(const FolderInfo& folder, const std::vector<int32_t>& ids)
{
    QString text = QStringLiteral("del_recs") + fieldSeparator + QString::number(folder.Id) + fieldSeparator
        + QString::number(ids.size());
    for (int32_t id : ids)
        text += fieldSeparator + QString::number(id);
    return text;
}

// The record's open copy leaves the pool; its lock goes with it.
void dropOpenCopy(int32_t recordId)
{
    const int32_t slot = findOpenRecordSlot(recordId);
    if (slot < 0)
        return;
    if (neRecBeingChanged(recordId)) {
        endRecordChange(recordId);
        neUnlockRecord(recordId);
    }
    gOpenRecs[size_t(slot)] = OpenRecSlot{};
}

// A record window other than the main window that shows the record closes (without saving when
// the deletion only mirrors the server's); the pool's copy goes in any case.
void letOpenCopyGo(int32_t recordId, bool mirrorOnly)
{
    const int32_t slot = findOpenRecordSlot(recordId);
    if (slot < 0)
        return;
    QObject* holder = gOpenRecs[size_t(slot)].Holder;
    if (auto* window = qobject_cast<RecordForm*>(holder))
        window->CloseWindow(mirrorOnly);
    dropOpenCopy(recordId);
}

// The three record grids of the main window that show folders and query results.
std::vector<grid::Grid*> recordListGrids(bool withMainGrid)
{
    std::vector<grid::Grid*> grids;
    if (withMainGrid)
        if (grid::Grid* grid = mainRecordGrid())
            grids.push_back(grid);
    if (MainForm::loaded()) {
        const ResultPanes& panes = resultPanes();
        for (grid::Grid* grid : {panes.ReportList, panes.MReportList})
            if (grid)
                grids.push_back(grid);
    }
    return grids;
}

// Rows that show the record's data are drawn again and its own row goes, in the main window's
// grids and in the relation grids of every window that holds a record.
void removeRecordFromViews(int32_t recordId)
{
    for (grid::Grid* grid : recordListGrids(true)) {
        tsRefreshLinkedRows(*grid, recordId);
        tsRemoveRecordRow(*grid, recordId);
    }
    // By index: spreading a change may open records and grow the pool.
    for (size_t i = 0; i < gOpenRecs.size(); ++i) {
        auto* window = qobject_cast<QWidget*>(gOpenRecs[i].Holder.data());
        FormHost* host = gOpenRecs[i].InUse && window ? formHost(window) : nullptr;
        if (!host)
            continue;
        const int16_t formIndex = formWindowState(window).FormFormI;
        for (int16_t control = 0, n = frGetObjN(window, ElRelationGrid); control < n; ++control) {
            RelationGrid* grid = host->SomeMR2(control);
            if (!grid)
                continue;
            tsRefreshLinkedRows(*grid, recordId);
            if (!tsRemoveRecordRow(*grid, recordId) || formIndex < 0)
                continue;
            const int16_t element = frElementIndexOfCtl(formIndex, ElRelationGrid, control);
            const RecordData holder = gOpenRecs[i].Record;
            frPropagateFieldChange(holder, formAt(formIndex).Elements[size_t(element)].Id, true);
        }
    }
}

// After a bulk deletion the rows of the deleted records take no room and are never filled
// again; the grids are not rebuilt row by row.
void hideDeletedRows(const std::vector<int32_t>& ids)
{
    const QSet<int32_t> deleted(ids.begin(), ids.end());
    for (grid::Grid* grid : recordListGrids(true))
        for (int position = 0, end = grid->headerRowCount() + grid->rowCount(); position < end; ++position)
            if (deleted.contains(tsGetRowRecordId(*grid, position)))
                tsMarkRowUnavailable(*grid, position);
}

// The records and their stored files leave the file and the folder's list, and the folder is
// stored, all in one transaction. False (the file as before) when the engine refused.
bool deleteStored(FolderInfo& folder, const std::vector<int32_t>& list, const std::vector<RecordData>& openCopies,
    bool mirrorOnly)
{
    engine::Batch batch;
    for (const RecordData& openCopy : openCopies)
        deleteRecordFiles(openCopy);
    int32_t done = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const int32_t id = *it;
        if (mirrorOnly) {
            txIntMapSet(gCacheSlotMap, id, -1);
            txIntMapSet(gElementKindMap, id, -1);
            txIntMapSet(gRecVisibleMap, id, 0);
        } else {
            RecordData stored;
            if (neLoadQeRec(id, stored, false, true))
                deleteRecordFiles(stored);
            f2DeleteEl(id);
        }
        ++done;
        suShowProgress(double(done) * 95 / double(list.size()), txGetText(2700, 1));
    }
    std::vector<int16_t> flags;
    bool currentListed = false;
    qeMarkFolderRecords(folder, list.data(), int32_t(list.size()), flags, currentListed);
    qeRemoveFolderRecords(folder, flags);
    if (mirrorOnly)
        return true;
    std::vector<int32_t> written = list;
    written.push_back(folder.Id);
    return finishStoreBatch(batch, neSaveRoot(folder.Id, folder, true), written);
}

} // namespace

bool pvDeleteRecords(RecordData& current, QWidget*, FolderInfo& folder, int32_t count,
    const std::vector<int32_t>& ids, bool skipAccessCheck, bool mirrorOnly, bool skipSaving)
{
    HideProgressOnExit hideProgress;
    const std::vector<int32_t> list(ids.begin(), ids.begin() + std::clamp<int32_t>(count, 0, int32_t(ids.size())));
    if (list.empty())
        return false;
    if (!skipSaving && !qeSaveOpenRecords(int32_t(list.size()), list))
        return false;
    const int32_t currentRow = current.Id > 0 ? rowShowingRecord(current.Id) : -1;

    if (!mirrorOnly) {
        for (int32_t id : list) {
            if (!neRecordVisible(id))
                return false;
            if (!skipAccessCheck && qeRecordAccessById(id, false, -1) != 3) {
                suMsgBox(glFillPlaceholder(txGetText(4370, 0), frRecordTitleById(id)), MsgBoxExclamation);
                return false;
            }
        }
        if (gNetMode == 2)
            return netSendDbAction(deleteMessage(folder, list));
    }

    // The files of an unsaved edit go with the record as well as the stored ones.
    std::vector<RecordData> openCopies;
    for (int32_t id : list) {
        RecordData openCopy;
        if (!mirrorOnly && findOpenRecordSlot(id) >= 0 && neLoadQeRec(id, openCopy, false, true))
            openCopies.push_back(openCopy);
        letOpenCopyGo(id, mirrorOnly);
    }
    const bool currentGoes = std::find(list.begin(), list.end(), current.Id) != list.end();
    if (!deleteStored(folder, list, openCopies, mirrorOnly))
        return false;

    const bool bulk = int32_t(list.size()) >= bulkDeleteRecords;
    if (bulk)
        hideDeletedRows(list);
    else
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            removeRecordFromViews(*it);
    qeRootChanged(folder);
    if (folder.Id == gCurFolder.Id)
        gCurFolder = folder;

    if (currentGoes) {
        current = RecordData{};
        if (folder.RecordCount > 0 && !bulk && currentRow >= 0)
            qeSelectNearestRecord(currentRow);
        else
            frSetRoot(gCurFolder.Id, 0, true);
    }
    if (gNetMode == 1)
        netSendToOthers(0, QStringLiteral("DONE"), deleteMessage(folder, list));
    return true;
}

} // namespace korva
