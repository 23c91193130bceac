// A grid set up as a list of captions with icons from the main window's menu image list.
#pragma once

#include <QString>

namespace korva {

namespace grid {
class Grid;
}

// Empties the grid and gives it three columns: a hidden key, the icon (the index of a menu image,
// 22 pixels wide) and the caption (text as its heading, filling the rest); no heading row, no
// lines, the selection in the system's colours, rows rowFactor times as high as a plain row.
void tsSetupIconList(grid::Grid& grid, double rowFactor, const QString& text);

} // namespace korva
