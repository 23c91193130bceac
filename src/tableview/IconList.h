// A grid set up as a list of captions with icons from the main window's menu image list (the
// start page's recent files and the like).
#pragma once

#include <QString>

namespace korva {

namespace grid {
class Grid;
}

// Empties the grid and gives it three columns: a hidden key, the icon (the index of a menu image,
// 22 pixels wide) and the caption (text as its heading, filling the rest); no heading row, no
// lines, the selection in the system's colours, rows rowFactor times as high as a plain row.
void tsSetupIconList(grid::Grid& grid, double rowFactor, const QString& text = {});

// The grid draws image index n as image n of the main window's menu image list; images added to
// that list since the grid took it are taken too.
void tsTakeMenuImages(grid::Grid& grid);

// Adds a row with the key (also the row's key), the menu image of iconKey and the text; a second
// line, when given, goes below the first in a row twice as high. Returns the new row's number.
int tsAddIconListRow(grid::Grid& grid, const QString& key, const QString& text, const QString& iconKey,
    const QString& secondLine = {});

// The key of the grid's current row, "" when no row is current.
QString iconListCurrentKey(const grid::Grid& grid);

} // namespace korva
