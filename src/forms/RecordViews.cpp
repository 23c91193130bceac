/*
 * Brings the screen up to date with a record whose data changed. frRefreshRecordViews queues the
 * work while an update batch is open; otherwise it refreshes the main grid and the two result
 * lists, then goes through the open record slots of gDatabase to reach the windows and their
 * relation grids.
 */
#include "forms/RecordViews.h"

#include "forms/FieldChange.h"
#include "forms/FormsState.h"
#include "forms/UpdateBatch.h"
#include "formula/FormulaFields.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/OpenRecordPool.h"
#include "tableview/MainGridRows.h"
#include "tableview/RecordRowRefresh.h"

namespace korva {

namespace {

// Pairs mathCacheBegin with mathCacheEnd by scope, so that each way out of the refresh closes the
// level. Copying is barred because a copy would end the same level a second time.
struct CacheLevel {
    CacheLevel() { mathCacheBegin(); }
    ~CacheLevel() { mathCacheEnd(); }
    CacheLevel(const CacheLevel&) = delete;
    CacheLevel& operator=(const CacheLevel&) = delete;
};

// The rows that show data of the record through relations, then its own rows, in the main
// grid and the two result lists.
void refreshMainGrids(const RecordData& record)
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    const ResultPanes& panes = resultPanes();
    const std::vector<grid::Grid*> lists{panes.ReportList, panes.MReportList};
    if (main->MainGrid)
        tsRefreshLinkedRows(*main->MainGrid, record.Id);
    for (grid::Grid* list : lists) {
        if (list)
            tsRefreshLinkedRows(*list, record.Id);
    }
    tsRefreshRecordRow(record, -1);
    for (grid::Grid* list : lists) {
        if (list)
            tsRefreshRecordRow(*list, record, -1);
    }
}

} // namespace

void frRefreshRecordViews(const RecordData& record, bool reloadWindows)
{
    // The test comes before the cache level is opened, so a queued refresh costs no cache work
    // here.
    if (gFormsState.updateBatchDepth >= 1) {
        frQueueFieldChange(record, -1, false, reloadWindows);
        return;
    }
    CacheLevel cache;
    refreshMainGrids(record);
    for (int32_t slot = 0; slot < gDatabase.openRecCount && size_t(slot) < gDatabase.openRecs.size();
         ++slot) {
        const OpenRecSlot& entry = gDatabase.openRecs[size_t(slot)];
        // Slots that are unused or not shown in a window give null here and are passed over.
        auto* window = entry.InUse != 0 && entry.ShownInWindow != 0 ? qobject_cast<QWidget*>(entry.Holder.data()) : nullptr;
        if (!window)
            continue;
        if (reloadWindows && entry.Record.Id == record.Id) {
            if (auto* main = dynamic_cast<MainForm*>(window))
                main->UpdateFormRecord();
            else if (auto* recordWindow = dynamic_cast<RecordForm*>(window))
                recordWindow->UpdateFormRecord();
        }
        // Done for each window found, whichever record it shows, since its grids may list this
        // record as a linked row.
        for (const auto& [element, grid] : builtRelationGrids(window))
            tsRefreshLinkedRows(*grid, record.Id);
    }
}

} // namespace korva
