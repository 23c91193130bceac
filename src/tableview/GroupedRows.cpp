#include "tableview/GroupedRows.h"

#include "platform/grid/Grid.h"
#include "tableview/GridRows.h"
#include "tableview/TableStyleApply.h"

#include <algorithm>

namespace korva {

// Stand-in: the rows are not grouped; the style is applied again when the grid has no "id"
// column yet.
void tsSetRecordRows(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count,
    const std::vector<int32_t>& order, bool loadVisible)
{
    if (grid.columnNumber(QStringLiteral("-1")) == 0)
        tsSet(nullptr, grid, grid.tag());
    const int cell = grid.columnNumber(QStringLiteral("-1")) - 1;
    count = std::clamp<int32_t>(count, 0, int32_t(ids.size()));
    const bool listOrder = order.size() == 1 && order[0] == -1;
    grid.setRowCount(count);
    for (int32_t i = 0; i < count; ++i)
        grid.setDataValue(i, cell, ids[size_t(listOrder ? i : order[size_t(i)])]);
    if (loadVisible)
        tsFillVisibleRows(grid, false);
}

void tsSetRecordRowsPlain(grid::Grid& grid, const std::vector<int32_t>& ids, int32_t count, bool loadVisible)
{
    tsSetRecordRows(grid, ids, count, {-1}, loadVisible);
}

} // namespace korva
