#include "tableview/GridRows.h"

#include "platform/grid/Grid.h"
#include "forms/RecordTitle.h"
#include "query/RuleTest.h"
#include "records/PickerState.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "tableview/TableStyleApply.h"

namespace korva {

namespace {

int32_t listedRecordId(const grid::Grid& grid, int row)
{
    const int column = grid.columnNumber(QStringLiteral("-1"));
    return column > 0 && grid.rowKind(row) == grid::RowKind::Record ? grid.cellValue(row, column).toInt() : 0;
}

bool passesPickerFilter(const grid::Grid& grid, const RecordData& record)
{
    if (gPickerFilterGrid.isEmpty() || grid.objectName() != gPickerFilterGrid || gPickerRuleFilter.ErrorFlag)
        return true;
    return qeTestRecord(record, gPickerRuleFilter, gPickerVars);
}

} // namespace

// Stand-in: the grid asks for the rows it is about to draw (rowsNeeded), again while loaded rows
// hide themselves and others move into view; refresh redraws it.
void tsFillVisibleRows(grid::Grid& grid, bool refresh)
{
    if (grid.isVisible())
        grid.viewport()->repaint();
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
    const int position = grid.findRow(QStringLiteral("-1"), recordId, grid::FindMode::Equals);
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

// Stand-in: the id goes into the "id" column.
int tsAddRecordRow(grid::Grid& grid, int32_t recordId)
{
    const int row = grid.appendRow();
    grid.setCellValue(row, grid.columnNumber(QStringLiteral("-1")), recordId);
    return row;
}

bool tsRemoveRecordRow(grid::Grid& grid, int32_t recordId)
{
    const int row = tsFindRecordRow(grid, recordId);
    return row > 0 && grid.removeRow(row);
}

// Stand-in: the row becomes current and selected.
void tsSelectRecordRow(grid::Grid& grid, int32_t recordId)
{
    const int row = tsFindRecordRow(grid, recordId);
    if (row <= 0)
        return;
    grid.setCurrentRow(row);
    grid.setRowSelected(row, true);
}

// Stand-in: only the "title" column is filled.
void tsLoadGridRow(grid::Grid& grid, int row)
{
    const int32_t id = listedRecordId(grid, row);
    if (id <= 0)
        return;
    RecordData record;
    if (qeRecordAccessById(id, false, -1) < 1 || !neLoadQeRec(id, record, false, true)
        || !passesPickerFilter(grid, record)) {
        grid.setRowHidden(row, true);
        return;
    }
    if (const int title = grid.columnNumber(QStringLiteral("title")); title > 0)
        grid.setCellValue(row, title, frRecordTitle(record));
}

bool tsGridHasColumn(const grid::Grid& grid, const QString& key) { return tsHasColumn(grid, key); }

bool tsRowExists(const grid::Grid& grid, int row) { return grid.rowExists(row); }

} // namespace korva
