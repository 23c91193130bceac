/*
 * Works on a grid whose rows carry their record id in the column "id". Filling it sets the grid
 * up, makes the rows and writes one id into each. The other functions find records by walking the
 * rows in display order and reading that column, so they hold no index that could go stale, and
 * each look-up costs a walk of the grid.
 */
#include "tableview/ResultGridRows.h"

#include "platform/grid/Grid.h"
#include "store/RecordAccess.h"
#include "tableview/TableStyleApply.h"

#include <algorithm>

namespace korva {

namespace {

const QString idKey = QStringLiteral("id");

int idColumn(const grid::Grid& grid) { return grid.columnNumber(idKey); }

int32_t rowRecordId(const grid::Grid& grid, int row)
{
    const int column = idColumn(grid);
    // Without an "id" column each row answers 0.
    return column > 0 ? grid.cellValue(row, column).toInt() : 0;
}

// The data rows in display order.
std::vector<int> dataRows(const grid::Grid& grid)
{
    // The row numbers are gathered before the caller uses them, and heading and group rows are
    // left out.
    std::vector<int> rows;
    const int first = grid.headerRowCount();
    for (int position = first; position < first + grid.rowCount(); ++position) {
        const int row = grid.rowAtPosition(position);
        if (row > 0 && grid.rowKind(row) == grid::RowKind::Record)
            rows.push_back(row);
    }
    return rows;
}

int rowOfRecord(const grid::Grid& grid, int32_t recordId)
{
    for (const int row : dataRows(grid))
        if (rowRecordId(grid, row) == recordId)
            return row;
    return 0;
}

} // namespace

void tsSetRecordRows(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count,
    const std::vector<int32_t>& order, bool)
{
    tsSet(nullptr, grid, {});
    // Looked up after tsSet has set up the grid. Columns count from 1 and data cells from 0, hence
    // the 1 less.
    const int cell = idColumn(grid) - 1;
    // A negative count empties the list.
    count = std::max<int32_t>(count, 0);
    grid.setRowCount(count);
    // With ids 40, 50, 60 and order 2, 0, 1 the rows become 60, 40, 50.
    for (int32_t i = 0; i < count; ++i)
        grid.setDataValue(i, cell, ids[size_t(order[size_t(i)])]);
}

void tsGetListedRecordIds(const grid::Grid& grid, int32_t& count, std::vector<int32_t>& ids, bool readableOnly)
{
    ids.clear();
    for (const int row : dataRows(grid)) {
        const int32_t id = rowRecordId(grid, row);
        if (!readableOnly || qeRecordAccessById(id, false, -1) > 0)
            ids.push_back(id);
    }
    // Taken from the finished list, so records left out as unreadable are not counted.
    count = int32_t(ids.size());
}

bool tsRemoveRecordRow(grid::Grid& grid, int32_t recordId)
{
    const int row = rowOfRecord(grid, recordId);
    return row > 0 && grid.removeRow(row);
}

void tsSelectRecordRow(grid::Grid& grid, int32_t recordId)
{
    const int row = rowOfRecord(grid, recordId);
    if (row <= 0)
        return;
    grid.setCurrentRow(row);
    grid.setRowSelected(row, true);
}

void tsGridStepRow(grid::Grid& grid, int16_t direction)
{
    if (direction != 1 && direction != 2)
        return;
    // Steps by display position, not row number: from position 4, direction 1 goes to 3 and
    // direction 2 to 5. A step that meets no row above 0 leaves the current row.
    const int position = grid.positionOfRow(grid.currentRow());
    if (position < 0)
        return;
    const int row = grid.rowAtPosition(position + (direction == 1 ? -1 : 1));
    if (row > 0)
        grid.setCurrentRow(row);
}

} // namespace korva
