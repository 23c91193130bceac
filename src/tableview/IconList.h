// A grid shown as a list of icons with texts (the start page's recent files and the like).
#pragma once

#include <QString>

namespace korva {

namespace grid {
class Grid;
}

// Prepares the grid as an icon list with no rows: a hidden key column, an icon column that
// draws images of the main window's menu image list, and a text column filling the rest; no
// header or grid lines, one row selected at a time. Rows are rowHeightFactor times the
// height of an icon or of a line of text, whichever is taller.
void tsSetupIconList(grid::Grid& grid, double rowHeightFactor);

// Adds a row with the key (also the row's key), the icon of the menu image list under
// iconKey and the text; a second line of text, when given, goes below the first.
// Returns the new row's number.
int tsAddIconListRow(grid::Grid& grid, const QString& key, const QString& text, const QString& iconKey,
    const QString& secondLine = {});

// The key of the grid's current row, "" when no row is current.
QString iconListCurrentKey(const grid::Grid& grid);

} // namespace korva
