#include "tableview/RecordRowRefresh.h"

#include "platform/grid/Grid.h"
#include "store/RecordData.h"
#include "tableview/TableStyleApply.h"

namespace korva {

bool tsRefreshRecordRow(grid::Grid& grid, const RecordData& record, int32_t fieldId)
{
    const int idColumn = grid.columnNumber(QStringLiteral("-1"));
    if (idColumn == 0 || record.Id <= 0)
        return false;
    bool listed = false;
    for (int position = grid.findRow(QStringLiteral("-1"), record.Id, grid::FindMode::Equals); position >= 0;
         position = grid.findRow(QStringLiteral("-1"), record.Id, grid::FindMode::Equals, position + 1)) {
        listed = true;
        tsFillRecordCells(grid, grid.rowAtPosition(position), record, fieldId);
    }
    return listed;
}

// Stand-in: the grids show no columns of related records yet, so no row shows data of another
// record.
void tsRefreshLinkedRows(grid::Grid&, int32_t) {}

} // namespace korva
