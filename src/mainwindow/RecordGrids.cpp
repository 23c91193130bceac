/*
 * Takes snapshots of a grid's rows, selection, visibility and name; the shared copies kept here
 * change only when someone assigns a new snapshot.
 */
#include "mainwindow/RecordGrids.h"

#include "platform/grid/Grid.h"
#include "tableview/GridSelection.h"

namespace korva {

RecordGridFacts gActiveGridFacts;
RecordGridFacts gReportListFacts;
RecordGridFacts gMReportListFacts;
int16_t gQueryResultGrid = 0;

RecordGridFacts recordGridFacts(const grid::Grid& grid)
{
    return RecordGridFacts { true, grid.isVisible(), grid.recordRowCount(), tsCountSelectedRows(grid), grid.objectName() };
}

} // namespace korva
