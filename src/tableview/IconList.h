// A grid set up as a list of texts with icons from the main window's menu image list: a plain
// list (the pickers, the start page's files, the designer's page lists) or one of two wide lists
// with a heading row, "atts" (attachments) and "clist" (the clients of a served database).
#pragma once

#include <QString>

namespace korva {

namespace grid {
class Grid;
}

// The icon list's columns, numbered as the grid numbers them; "atts" adds three more text
// columns, "clist" four.
inline constexpr int iconListKeyColumn = 1;
inline constexpr int iconListIconColumn = 2;
inline constexpr int iconListTextColumn = 3;

// Empties the grid and sets it up as an icon list of the kind ("atts", "clist", anything else
// for the plain one): a hidden key column, the icon (the index of a menu image, 22 pixels wide)
// and the text; rows rowFactor times as high as a line of text; one row selectable at a time
// except in "atts"; selected rows in light blue.
void tsSetupIconList(grid::Grid& grid, double rowFactor, const QString& kind = {});

// The grid draws image index n as image n of the main window's menu image list; images added to
// that list since the grid took it are taken too.
void tsTakeMenuImages(grid::Grid& grid);

// Appends a row: the key (also the row's key), the index of iconKey's menu image (0, no image,
// when the list has none) and the text; further cells, joined by CR LF, fill the columns after
// the text. A CR LF inside the text moves the rest into the next column, as the cells are given
// to the grid as one text split at each CR LF. Returns the new row's number.
int tsAddIconListRow(grid::Grid& grid, const QString& key, const QString& text, const QString& iconKey,
    const QString& furtherCells = {});

// The key of the grid's current row, "" when no row is current.
QString iconListCurrentKey(const grid::Grid& grid);

} // namespace korva
