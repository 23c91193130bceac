/*
 * Offers the grid routines to callers that have only record ids or row numbers. Each function
 * fetches the main window's grid at the moment of the call, keeps no pointer, and hands over to
 * the overload that takes a grid.
 */
#include "tableview/MainGridRows.h"

#include "platform/grid/Grid.h"
#include "tableview/GridRows.h"
#include "tableview/RecordRowRefresh.h"
#include "tableview/RecordRows.h"

namespace korva {

void tsAddRecordRow(int32_t recordId)
{
    if (grid::Grid* grid = mainRecordGrid())
        tsAddRecordRow(*grid, recordId);
}

int32_t tsFindRecordRow(int32_t recordId)
{
    const grid::Grid* grid = mainRecordGrid();
    return grid ? tsFindRecordRow(*grid, recordId) : 0;
}

void tsSelectRecordRow(int32_t recordId)
{
    grid::Grid* grid = mainRecordGrid();
    // A record without a row leaves the current row alone.
    if (!grid || tsFindRecordRow(*grid, recordId) == 0)
        return;
    tsSelectRecordRow(*grid, recordId);
}

void tsRefreshRecordRow(const RecordData& record, int32_t fieldId)
{
    if (grid::Grid* grid = mainRecordGrid())
        tsRefreshRecordRow(*grid, record, fieldId);
}

void tsSelectRowRange(int32_t firstRow, int32_t lastRow)
{
    grid::Grid* grid = mainRecordGrid();
    // Both ends are checked before the old selection is cleared, so a bad row number loses
    // nothing. The range is then given in display positions, which can differ from row numbers.
    if (!grid || !grid->rowExists(firstRow) || !grid->rowExists(lastRow))
        return;
    grid->clearSelection();
    grid->selectRange(grid->positionOfRow(firstRow), grid->positionOfRow(lastRow));
}

void tsFillVisibleRows(bool refresh)
{
    if (grid::Grid* grid = mainRecordGrid())
        tsFillVisibleRows(*grid, refresh);
}

void tsSetRedraw(bool on)
{
    if (grid::Grid* grid = mainRecordGrid())
        grid->setRedraw(on);
}

} // namespace korva
