#include "tableview/GridRows.h"

#include "platform/grid/Grid.h"
#include "tableview/GridRecordRows.h"
#include "tableview/RecordRowRefresh.h"
#include "tableview/TableStyleApply.h"

namespace korva {

// Stand-in: the grid fills the rows it is about to draw; refresh redraws it.
void tsFillVisibleRows(grid::Grid& grid, bool refresh)
{
    tsLoadVisibleRows(grid);
    if (refresh)
        grid.refresh();
}

// Stand-in: fills the style's cells; rows keep no loaded flag yet.
void tsFillRowCells(grid::Grid& grid, int row, const RecordData& record) { tsFillRecordCells(grid, row, record, -1); }

// Stand-in: fills the whole row.
void tsFillCell(grid::Grid& grid, const RecordData& record, int row, int) { tsFillRecordCells(grid, row, record, -1); }

// Stand-in: searches the grid's "id" column from its first row.
int tsFindRecordRow(const grid::Grid& grid, int32_t recordId)
{
    if (recordId <= 0)
        return 0;
    const int position = grid.findRow(QStringLiteral("id"), recordId, grid::FindMode::Equals);
    return position >= 0 ? grid.rowAtPosition(position) : 0;
}

// Stand-in: hides the record's row.
void tsMarkRecordRowUnavailable(grid::Grid& grid, int32_t recordId)
{
    if (const int row = tsFindRecordRow(grid, recordId); row > 0)
        grid.setRowHidden(row, true);
}

// Stand-in: the header row stays as the style set it.
void tsApplyHeaderHide(grid::Grid&) { }

bool tsGridHasColumn(const grid::Grid& grid, const QString& key) { return tsHasColumn(grid, key); }

bool tsRowExists(const grid::Grid& grid, int row) { return grid.rowExists(row); }

} // namespace korva
