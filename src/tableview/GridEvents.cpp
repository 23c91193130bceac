#include "tableview/GridEvents.h"

#include "mainwindow/MainForm.h"
#include "mainwindow/RecordGrids.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Keys.h"

namespace korva {

// Stand-in: a press over a multi-selection is not kept yet, so the left button settles nothing;
// the right button makes the grid the active one, with its selection, and opens the Record menu.
void tsGridMouseUp(grid::Grid& grid, int16_t button, int16_t, double, double)
{
    if (button != ui::button::Right)
        return;
    int32_t selected = 0;
    for (int row = 0; row < grid.rowCount(); ++row)
        selected += grid.rowSelected(row) ? 1 : 0;
    gActiveGridFacts
        = RecordGridFacts { true, grid.isVisible(), grid.rowCount(), selected, grid.objectName() };
    if (MainForm* form = MainForm::loaded())
        form->PopUpRecordMenu(false, false);
}

// Stand-in: relation grids show every linked row at once; there is nothing to fill on a scroll.
void tsGridScrolled(grid::Grid&) { }

} // namespace korva
