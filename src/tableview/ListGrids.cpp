#include "tableview/ListGrids.h"

#include "platform/grid/Grid.h"

namespace korva {

// Stand-in: the grid is only emptied.
void tsSetupAccessGrid(grid::Grid& grid)
{
    grid.removeAllRows();
    grid.removeAllColumns();
}

// Stand-in: the grid is only emptied.
void tsSetupPlainList(grid::Grid& grid, double)
{
    grid.removeAllRows();
    grid.removeAllColumns();
}

// Stand-in: keys toggle nothing.
bool tsCheckListKeyPress(grid::Grid&, int16_t) { return false; }

// Stand-in: clicks toggle nothing.
void tsCheckListMouseUp(grid::Grid&) { }

// Stand-in: no row is found.
int tsFindIconListRow(const grid::Grid&, const QString&) { return 0; }

// Stand-in: the rows are left as they are.
void tsUpdateIconListRow(grid::Grid&, const QString&, const QString&, const QString&) { }

} // namespace korva
