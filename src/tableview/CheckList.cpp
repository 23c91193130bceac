#include "tableview/CheckList.h"

#include "platform/grid/Grid.h"

namespace korva {

namespace {

constexpr int checkColumnTwips = 22 * 15;
constexpr int rowTwips = 300;

} // namespace

void tsSetupCheckList(grid::Grid& grid)
{
    grid.removeAllRows();
    grid.removeAllGroups();
    grid.removeAllColumns();
    grid.setHeaderRowCount(0);
    grid.setGridLines(grid::GridLines::None);
    grid.setEditingAllowed(true);
    grid.setSelectionMode(grid::SelectionMode::Single);
    grid.setDefaultRowHeight(rowTwips);

    const int state = grid.addColumn(QStringLiteral("state"));
    grid.setColumnCellKind(state, grid::CellKind::CheckBox);
    grid.setColumnDataType(state, grid::DataType::Long);
    grid.setColumnWidth(state, checkColumnTwips);
    const int text = grid.addColumn(QStringLiteral("text"));
    grid.setColumnLocked(text, true);
    const int key = grid.addColumn(QStringLiteral("key"));
    grid.setColumnHidden(key, true);
    grid.setColumnLocked(key, true);
    const int index = grid.addColumn(QStringLiteral("index"));
    grid.setColumnHidden(index, true);
    grid.setColumnLocked(index, true);
    grid.setLastColumnStretched(true);
}

} // namespace korva
