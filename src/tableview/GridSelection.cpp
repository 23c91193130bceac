#include "tableview/GridSelection.h"

#include "platform/grid/Grid.h"
#include "store/RecordAccess.h"

namespace korva {

// Stand-in: the id in the "id" column of the current row.
int32_t tsGetCurrentRecordId(const grid::Grid& grid)
{
    const int row = grid.currentRow();
    if (row <= 0 || !grid.rowExists(row) || grid.rowHidden(row))
        return 0;
    return tsGetRowRecordId(grid, grid.positionOfRow(row));
}

// Stand-in: reads the "id" column of the selected rows that are not hidden.
void tsGetSelectedRecordIds(const grid::Grid& grid, std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly)
{
    ids.clear();
    const int first = grid.headerRowCount();
    for (int position = first; position < first + grid.rowCount(); ++position) {
        const int row = grid.rowAtPosition(position);
        if (row <= 0 || !grid.rowSelected(row) || grid.rowHidden(row))
            continue;
        const int32_t id = tsGetRowRecordId(grid, position);
        if (id > 0 && (!accessibleOnly || qeRecordAccessById(id, false, -1) > 0))
            ids.push_back(id);
    }
    count = int32_t(ids.size());
}

// Stand-in: reads the "id" column of every record row.
void tsGetListedRecordIds(const grid::Grid& grid, int32_t& count, std::vector<int32_t>& ids, bool readableOnly)
{
    ids.clear();
    const int first = grid.headerRowCount();
    for (int position = first; position < first + grid.rowCount(); ++position) {
        const int32_t id = tsGetRowRecordId(grid, position);
        if (id > 0 && (!readableOnly || qeRecordAccessById(id, false, -1) > 0))
            ids.push_back(id);
    }
    count = int32_t(ids.size());
}

void tsGridStepRow(grid::Grid& grid, int16_t direction)
{
    if (direction != 1 && direction != 2)
        return;
    const int position = grid.positionOfRow(grid.currentRow());
    if (position < 0)
        return;
    const int row = grid.rowAtPosition(position + (direction == 1 ? -1 : 1));
    if (row > 0)
        grid.setCurrentRow(row);
}

// Stand-in: counts the selected rows of every kind.
int32_t tsCountSelectedRows(const grid::Grid& grid)
{
    int32_t selected = 0;
    const int first = grid.headerRowCount();
    for (int position = first; position < first + grid.rowCount(); ++position)
        selected += grid.rowSelected(grid.rowAtPosition(position)) ? 1 : 0;
    return selected;
}

// Stand-in: the id in the grid's "id" column.
int32_t tsGetRowRecordId(const grid::Grid& grid, int32_t position)
{
    const int row = grid.rowAtPosition(position);
    const int column = grid.columnNumber(QStringLiteral("-1"));
    if (row <= 0 || column <= 0 || grid.rowKind(row) != grid::RowKind::Record)
        return 0;
    return grid.cellValue(row, column).toInt();
}

// Stand-in: every record row's loaded flag is cleared and the grid asks for its rows again.
void tsMarkRowsUnloaded(grid::Grid& grid)
{
    const int flagCell = grid.columnNumber(QStringLiteral("-100")) - 1;
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    const int first = grid.headerRowCount();
    for (int position = first; position < first + grid.rowCount(); ++position)
        grid.setDataValue(grid.rowDataIndex(grid.rowAtPosition(position)), flagCell, QVariant());
    grid.forgetFilledRows();
    grid.setRedraw(redraw);
}

// Stand-in: the main window does not follow the grid's row yet.
void tsGridRowChange(grid::Grid&, bool&, bool, bool, bool) { }

// Stand-in: keys over the grid do nothing of their own yet.
void tsGridKeyDown(grid::Grid&, int16_t, int16_t) { }

// Stand-in: the grid may always lose the focus.
void tsGridValidate(grid::Grid&, bool& cancel) { cancel = false; }

// Stand-in: nothing is pending when the grid loses the focus.
void tsGridLostFocus(grid::Grid&) { }

} // namespace korva
