/*
 * Lists records by id and loads each one late. The ids go into the "id" column first; when a row
 * is about to be drawn its record is read, and the row then either gets its title or is hidden.
 * The functions that report the current and selected records read the same "id" column and pass
 * over hidden rows, so a refused record is not reported once its row was loaded.
 */
#include "tableview/GridRecordRows.h"

#include "forms/RecordTitle.h"
#include "platform/grid/Grid.h"
#include "query/RuleTest.h"
#include "records/PickerState.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "tableview/ResultGridRows.h"

#include <algorithm>

namespace korva {

namespace {

// Answers 0 for a row of another kind and for a grid without an "id" column, which the callers
// treat as no record.
int32_t listedRecordId(const grid::Grid& grid, int row)
{
    const int column = grid.columnNumber(QStringLiteral("id"));
    return column > 0 && grid.rowKind(row) == grid::RowKind::Record ? grid.cellValue(row, column).toInt() : 0;
}

bool passesPickerFilter(const grid::Grid& grid, const RecordData& record)
{
    // The filter applies to the one grid it names, and a rule filter with an error lets each
    // record through.
    if (gPickerFilterGrid.isEmpty() || grid.objectName() != gPickerFilterGrid || gPickerRuleFilter.ErrorFlag)
        return true;
    return qeTestRecord(record, gPickerRuleFilter, gPickerVars);
}

} // namespace

void tsSetRecordRowsPlain(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count, bool loadVisible)
{
    // A count of 50 with 30 ids lists 30 rows, and a negative count lists none.
    count = std::clamp<int32_t>(count, 0, int32_t(ids.size()));
    std::vector<int32_t> order(static_cast<size_t>(count));
    // The order 0, 1, 2 and so on keeps the list as it was given.
    for (int32_t i = 0; i < count; ++i)
        order[size_t(i)] = i;
    tsSetRecordRows(grid, ids, count, order, false);
    if (loadVisible)
        tsLoadVisibleRows(grid);
}

int tsAddRecordRow(grid::Grid& grid, int32_t recordId)
{
    const int row = grid.appendRow();
    grid.setCellValue(row, grid.columnNumber(QStringLiteral("id")), recordId);
    return row;
}

void tsLoadGridRow(grid::Grid& grid, int row)
{
    const int32_t id = listedRecordId(grid, row);
    if (id <= 0)
        return;
    RecordData record;
    // The access check needs just the id and comes first, so a forbidden record is not read; the
    // filter comes last because it needs the loaded record.
    if (qeRecordAccessById(id, false, -1) < 1 || !neLoadQeRec(id, record, false, true)
        || !passesPickerFilter(grid, record)) {
        grid.setRowHidden(row, true);
        return;
    }
    if (const int title = grid.columnNumber(QStringLiteral("title")); title > 0)
        grid.setCellValue(row, title, frRecordTitle(record));
}

void tsLoadVisibleRows(grid::Grid& grid)
{
    // The grid asks for the rows it is about to draw (rowsNeeded), again while loaded rows hide
    // themselves and others move into view.
    if (grid.isVisible())
        grid.viewport()->repaint();
}

int32_t tsGetCurrentRecordId(const grid::Grid& grid)
{
    const int row = grid.currentRow();
    if (row <= 0 || !grid.rowExists(row) || grid.rowHidden(row))
        return 0;
    return listedRecordId(grid, row);
}

void tsGetSelectedRecordIds(const grid::Grid& grid, std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly)
{
    ids.clear();
    // Positions include the header rows but rowCount does not: with one header row and five rows
    // the loop runs from 1 to 5.
    const int first = grid.headerRowCount();
    for (int position = first; position < first + grid.rowCount(); ++position) {
        const int row = grid.rowAtPosition(position);
        if (row <= 0 || !grid.rowSelected(row) || grid.rowHidden(row))
            continue;
        const int32_t id = listedRecordId(grid, row);
        if (id > 0 && (!accessibleOnly || qeRecordAccessById(id, false, -1) > 0))
            ids.push_back(id);
    }
    count = int32_t(ids.size());
}

} // namespace korva
