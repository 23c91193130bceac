/*
 * Translates between the main grid's own numbering and plain rows counted from 0 below the header.
 * The grid is fetched anew in each call, and without a main window the answers are empty, 0, -1 or
 * false. Reading goes from row to position to record id, and finding a record goes the opposite
 * way.
 */
#include "tableview/RecordRows.h"

#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/GroupedRows.h"
#include "tableview/TableStyleApply.h"

namespace korva {

grid::Grid* mainRecordGrid()
{
    MainForm* main = MainForm::loaded();
    return main ? main->MainGrid : nullptr;
}

int32_t mainGridRowCount()
{
    const grid::Grid* grid = mainRecordGrid();
    return grid ? grid->rowCount() : 0;
}

int32_t tsRecordIdAtRow(int32_t row)
{
    const grid::Grid* grid = mainRecordGrid();
    // Negative rows are refused first, as adding the header count could otherwise turn them into a
    // header position.
    return grid && row >= 0 ? tsGetRowRecordId(*grid, row + grid->headerRowCount()) : 0;
}

int32_t rowShowingRecord(int32_t recordId)
{
    const grid::Grid* grid = mainRecordGrid();
    const int found = grid ? tsFindRecordRow(*grid, recordId) : 0;
    // With one header row, a record at position 4 is row 3.
    return found != 0 ? grid->positionOfRow(found) - grid->headerRowCount() : -1;
}

std::vector<int32_t> mainGridRecordIds()
{
    std::vector<int32_t> ids;
    // Group rows give id 0 and are left out, so an index into the result need not be a row.
    for (int32_t row = 0, count = mainGridRowCount(); row < count; ++row)
        if (const int32_t id = tsRecordIdAtRow(row); id > 0)
            ids.push_back(id);
    return ids;
}

bool tsRemoveRecordRow(int32_t recordId)
{
    grid::Grid* grid = mainRecordGrid();
    return grid && tsRemoveRecordRow(*grid, recordId);
}

void tsSetRecordRowsPlain(const std::vector<int32_t>& ids, int32_t count, bool loadVisible)
{
    grid::Grid* grid = mainRecordGrid();
    if (!grid)
        return;
    if (!tsGridHasColumn(*grid, QLatin1String(recordIdColumnKey)))
        tsSet(MainForm::loaded(), *grid, QString()); // a folder shown without a style
    // One repaint when the list is in, not one a row.
    const bool redraw = grid->redraw();
    // The earlier redraw state is put back rather than switched on, so a caller that had turned
    // redrawing off keeps it off. Filling the visible rows is held back until then.
    grid->setRedraw(false);
    tsSetRecordRowsPlain(*grid, ids, count, false);
    grid->setRedraw(redraw);
    if (loadVisible)
        tsFillVisibleRows(*grid, false);
}

} // namespace korva
