/*
 * Takes deleted records out of the grids that show them and closes their record windows. A single
 * deletion goes through removeDeletedRecordFromViews, which also visits the relation grids of the
 * open records and spreads the change of a relation field. A bulk deletion goes through
 * hideDeletedRecordRows, which only marks rows in the main window's grids.
 */
#include "mainwindow/DeletedRecordViews.h"

#include "forms/ElementControls.h"
#include "forms/FieldChange.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/RecordRowRefresh.h"
#include "tableview/RecordRows.h"

#include <QSet>

namespace korva {

namespace {

// The three record grids of the main window that show folders and query results.
std::vector<grid::Grid*> recordListGrids(bool withMainGrid)
{
    std::vector<grid::Grid*> grids;
    if (withMainGrid)
        if (grid::Grid* grid = mainRecordGrid())
            grids.push_back(grid);
    // The result panes are asked for only while the main window is loaded, and either list may be
    // null.
    if (MainForm::loaded()) {
        const ResultPanes& panes = resultPanes();
        for (grid::Grid* grid : {panes.ReportList, panes.MReportList})
            if (grid)
                grids.push_back(grid);
    }
    return grids;
}

} // namespace

void removeDeletedRecordFromViews(int32_t recordId)
{
    for (grid::Grid* grid : recordListGrids(true)) {
        tsRefreshLinkedRows(*grid, recordId);
        tsRemoveRecordRow(*grid, recordId);
    }
    // By index: spreading a change may open records and grow the pool.
    for (size_t i = 0; i < gDatabase.openRecs.size(); ++i) {
        auto* window = qobject_cast<QWidget*>(gDatabase.openRecs[i].Holder.data());
        FormHost* host = gDatabase.openRecs[i].InUse && window ? formHost(window) : nullptr;
        if (!host)
            continue;
        const int16_t formIndex = formWindowState(window).FormFormI;
        for (int16_t control = 0, n = frGetObjN(window, ElRelationGrid); control < n; ++control) {
            RelationGrid* grid = host->SomeMR2(control);
            if (!grid)
                continue;
            tsRefreshLinkedRows(*grid, recordId);
            // The row is removed even when the window has no form index; only the spreading is
            // left out then, because the element is looked up in the form.
            if (!tsRemoveRecordRow(*grid, recordId) || formIndex < 0)
                continue;
            const int16_t element = frElementIndexOfCtl(formIndex, ElRelationGrid, control);
            // A copy, not a reference: spreading the change can grow the pool, and a reference
            // into it could then point to moved storage.
            const RecordData holder = gDatabase.openRecs[i].Record;
            frPropagateFieldChange(holder, formAt(formIndex).Elements[size_t(element)].Id, true);
        }
    }
}

void closeDeletedRecordWindow(QObject* holder, bool withoutSaving)
{
    if (auto* window = qobject_cast<RecordForm*>(holder))
        window->CloseWindow(withoutSaving);
}

void hideDeletedRecordRows(const std::vector<int32_t>& ids)
{
    const QSet<int32_t> deleted(ids.begin(), ids.end());
    // Positions count the header rows too: with 1 header row and 10 record rows they run from 0 to
    // 10.
    for (grid::Grid* grid : recordListGrids(true))
        for (int position = 0, end = grid->headerRowCount() + grid->rowCount(); position < end; ++position)
            if (deleted.contains(tsGetRowRecordId(*grid, position)))
                tsMarkRowUnavailable(*grid, position);
}

} // namespace korva
