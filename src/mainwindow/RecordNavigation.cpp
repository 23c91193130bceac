/*
 * Steps through records in two ways that both end in frSetRecord. stepFolderRecords works out an
 * index in the folder's stored list, while stepResultRows moves the grid's current row first and
 * then reads the record id from the row reached. In the grid, group headers and footers lie
 * between records, so passGroupRows carries on until it meets a record or can move no further.
 */
#include "mainwindow/RecordNavigation.h"

#include "forms/MainRecordShow.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/RecordData.h"
#include "tableview/GridSelection.h"

namespace korva {

namespace {

// A header opens its group if it is closed and is passed; a footer is passed. Three steps at
// most: a footer followed by the next group's header and then its first row.
void passGroupRows(grid::Grid& grid, int16_t direction)
{
    for (int i = 0; i < 3; ++i) {
        const int row = grid.currentRow();
        const grid::RowKind kind = grid.rowKind(row);
        if (kind == grid::RowKind::Record)
            return;
        if (kind == grid::RowKind::GroupHeader && grid.groupCollapsed(row)) {
            grid.toggleGroup(row);
            grid.refresh();
        }
        tsGridStepRow(grid, direction);
        // The row did not change, so the grid has ended in this direction.
        if (grid.currentRow() == row)
            return;
    }
}

} // namespace

// With count 5, Next from place 3 gives 4 and from place 4 gives -1. First and Last ignore place,
// so they succeed even when already there.
int32_t folderStepTarget(RecordStep step, int32_t place, int32_t count)
{
    if (count <= 0)
        return -1;
    switch (step) {
    case RecordStep::First:
        return 0;
    case RecordStep::Previous:
        return place <= 0 ? -1 : place - 1;
    case RecordStep::Next:
        return place >= count - 1 ? -1 : place + 1;
    case RecordStep::Last:
        return count - 1;
    }
    return -1;
}

void stepFolderRecords(RecordStep step)
{
    if (gCurFolderNoRecords)
        return;
    // The smaller of the two counts keeps the target inside the vector if they differ.
    const int32_t count = std::min<int32_t>(gCurFolderRecCount, int32_t(gDatabase.curFolderRecs.size()));
    const int32_t place = qeRecordPosInFolder(gDatabase.curRecord.Id, gDatabase.curFolder.Id);
    const int32_t target = folderStepTarget(step, place, count);
    if (target < 0) {
        ui::Beep();
        return;
    }
    frSetRecord(gDatabase.curFolderRecs[size_t(target)], false, false, false);
}

void stepResultRows(grid::Grid& grid, RecordStep step)
{
    const bool up = step == RecordStep::First || step == RecordStep::Previous;
    const int position = grid.positionOfRow(grid.currentRow());
    // Looks one position ahead before moving. Unlike in the folder list, First on the top row and
    // Last on the bottom one beep too.
    if (position >= 0 && grid.rowAtPosition(position + (up ? -1 : 1)) <= 0) {
        ui::Beep();
        return;
    }
    switch (step) {
    case RecordStep::First:
        grid.moveFirst();
        if (grid.rowKind(grid.currentRow()) == grid::RowKind::GroupHeader)
            passGroupRows(grid, 2);
        break;
    case RecordStep::Last:
        grid.moveLast();
        if (grid.rowKind(grid.currentRow()) == grid::RowKind::GroupFooter)
            passGroupRows(grid, 1);
        break;
    case RecordStep::Previous:
    case RecordStep::Next:
        tsGridStepRow(grid, up ? 1 : 2);
        passGroupRows(grid, up ? 1 : 2);
        break;
    }
    const int row = grid.currentRow();
    // A step can end on a header or footer at the edge of the grid; the shown record then stays.
    if (grid.rowKind(row) != grid::RowKind::Record)
        return;
    const int32_t id = grid.cellValue(row, grid.columnNumber(QStringLiteral("-1"))).toInt();
    if (id > 0)
        frSetRecord(id, false, false, false);
}

} // namespace korva
