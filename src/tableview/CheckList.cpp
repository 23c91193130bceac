/*
 * Turns a grid into a check list in one pass: the old content goes first, then the columns are
 * added and locked, and the selection look and check box width are set last.
 */
#include "tableview/CheckList.h"

#include "platform/grid/Grid.h"
#include "tableview/ListGrids.h"

namespace korva {

namespace {

constexpr int checkRowTwips = 300;
constexpr int checkColumnTwips = 320;

} // namespace

void tsSetupCheckList(grid::Grid& grid)
{
    grid.setHeaderRowCount(0);
    clearListGrid(grid);
    grid.setDefaultRowHeight(checkRowTwips);
    grid.setEditingAllowed(true);
    grid.setUserTicksCheckBoxes(false);
    grid.setGridLines(grid::GridLines::None);

    // The columns must be added in this order, as the header's constants fix their numbers from 1
    // to 4.
    const int check = grid.addColumn(QStringLiteral("chec"));
    grid.setColumnCellKind(check, grid::CellKind::CheckBox);
    grid.setColumnDataType(check, grid::DataType::Long);
    const int text = grid.addColumn(QStringLiteral("text"));
    // Editing is allowed for the whole grid, so the other columns are locked one by one.
    grid.setColumnLocked(text, true);
    for (const QString& key : {QStringLiteral("key"), QStringLiteral("index")}) {
        const int hidden = grid.addColumn(key);
        grid.setColumnHidden(hidden, true);
        grid.setColumnLocked(hidden, true);
    }
    setListSelectionLook(grid, QColor(0, 0, 255), QColor(0, 0, 100), QColor(255, 255, 100));
    grid.refresh();
    grid.setColumnWidth(check, checkColumnTwips);
}

} // namespace korva
