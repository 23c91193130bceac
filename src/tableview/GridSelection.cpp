#include "tableview/GridSelection.h"

#include "platform/grid/Grid.h"

namespace korva {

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
    const int column = grid.columnNumber(QStringLiteral("id"));
    if (row <= 0 || column <= 0 || grid.rowKind(row) != grid::RowKind::Record)
        return 0;
    return grid.cellValue(row, column).toInt();
}

// Stand-in: the grid forgets which rows it filled.
void tsMarkRowsUnloaded(grid::Grid& grid) { grid.forgetFilledRows(); }

// Stand-in: the main window does not follow the grid's row yet.
void tsGridRowChange(grid::Grid&, bool&, bool, bool, bool) { }

// Stand-in: keys over the grid do nothing of their own yet.
void tsGridKeyDown(grid::Grid&, int16_t, int16_t) { }

// Stand-in: the grid may always lose the focus.
void tsGridValidate(grid::Grid&, bool& cancel) { cancel = false; }

// Stand-in: nothing is pending when the grid loses the focus.
void tsGridLostFocus(grid::Grid&) { }

} // namespace korva
