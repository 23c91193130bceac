/*
 * Fills a grid with record rows and can make such a grid the active one. selectRecords() keeps a
 * single grid for the whole program and refills it through showRecordRows() on each call, so a
 * later call replaces the earlier selection.
 */
#include "support/RecordGridRows.h"

#include "platform/grid/Grid.h"
#include "tableview/SelectedRecords.h"
#include "tableview/TableViewState.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace korva::testing {

namespace {

QPointer<grid::Grid> g_selectionGrid;

void removeSelectionGrid() { delete g_selectionGrid.data(); }

} // namespace

void showRecordRows(grid::Grid& grid, const std::vector<int32_t>& ids, const std::vector<int32_t>& selected)
{
    const QString idKey = QStringLiteral("-1");
    int column = grid.columnNumber(idKey);
    // Column number 0 means the grid has no such key yet; a second call reuses the column added
    // here.
    if (column == 0) {
        column = grid.addColumn(idKey);
        grid.setColumnHidden(column, true);
    }
    // A grid styled for record rows would fill them from their records (which a test may not
    // have made): the rows count as filled.
    const int loaded = grid.columnNumber(QStringLiteral("-100"));
    grid.setSelectionMode(grid::SelectionMode::Multiple);
    grid.setRowCount(int(ids.size()));
    grid.clearSelection();
    for (size_t i = 0; i < ids.size(); ++i) {
        // Ids are placed by data index, which the grid turns into its own row number.
        const int row = grid.rowOfDataIndex(int(i));
        grid.setCellValue(row, column, ids[i]);
        if (loaded != 0)
            grid.setCellValue(row, loaded, 1);
        if (std::find(selected.begin(), selected.end(), ids[i]) != selected.end())
            grid.setRowSelected(row, true);
    }
}

void selectRecords(const std::vector<int32_t>& ids)
{
    if (!g_selectionGrid) {
        g_selectionGrid = new grid::Grid;
        g_selectionGrid->setObjectName(QStringLiteral("TestSelectionGrid"));
        // A widget must not outlive the application object, so the grid is deleted as that object
        // shuts down.
        qAddPostRoutine(removeSelectionGrid);
    }
    showRecordRows(*g_selectionGrid, ids, ids);
    gTableViewState.activeGrid = g_selectionGrid.data();
}

} // namespace korva::testing
