#include "tableview/SelectedRecords.h"

#include "platform/grid/Grid.h"
#include "tableview/GridSelection.h"

namespace korva {

QPointer<grid::Grid> gActiveGrid;

namespace {

QPointer<grid::Grid> g_homeGrid;

} // namespace

void setHomeRecordGrid(grid::Grid* grid)
{
    g_homeGrid = grid;
    gActiveGrid = grid;
}

void resetActiveGrid() { gActiveGrid = g_homeGrid; }

void tsGetSelectedRecordIds(std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly)
{
    ids.clear();
    count = 0;
    if (gActiveGrid)
        tsGetSelectedRecordIds(*gActiveGrid, ids, count, accessibleOnly);
}

} // namespace korva
