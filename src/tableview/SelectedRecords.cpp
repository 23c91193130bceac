/*
 * Keeps the home grid and reads the selection of whichever grid is active.
 */
#include "tableview/SelectedRecords.h"

#include "platform/grid/Grid.h"
#include "tableview/GridSelection.h"
#include "tableview/TableViewState.h"

namespace korva {

namespace {

// Becomes null when the grid is destroyed, so a later reset leaves no active grid.
QPointer<grid::Grid> g_homeGrid;

} // namespace

void setHomeRecordGrid(grid::Grid* grid)
{
    g_homeGrid = grid;
    gTableViewState.activeGrid = grid;
}

void resetActiveGrid() { gTableViewState.activeGrid = g_homeGrid; }

void tsGetSelectedRecordIds(std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly)
{
    ids.clear();
    count = 0;
    if (gTableViewState.activeGrid)
        tsGetSelectedRecordIds(*gTableViewState.activeGrid, ids, count, accessibleOnly);
}

} // namespace korva
