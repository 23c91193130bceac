// Grids that dialogs set up as lists: the access grid, plain lists, the keys and clicks of check
// lists and the rows of icon lists (check and icon lists are set up in CheckList.h and IconList.h).
// Every set-up empties the grid of rows and columns first, so a window may call it again to build
// its list afresh.
#pragma once

#include <QString>

#include <cstdint>

class QColor;

namespace korva {

namespace grid {
class Grid;
}

// Empties the grid and sets it up as the access grid: a heading row and the columns "read" and
// "write" (check boxes the user ticks) and "name" (locked); the caller adds a row per group.
void tsSetupAccessGrid(grid::Grid& grid);
// Empties the grid and sets it up as a plain list: no heading row, no editing, rows rowFactor
// times as high as a line of text in the main window's font.
void tsSetupPlainList(grid::Grid& grid, double rowFactor);
// Enter (13) or Space (32) toggles the check cell of the current row and answers true (also when
// no row is current); other keys change nothing and answer false.
bool tsCheckListKeyPress(grid::Grid& grid, int16_t keyCode);
// When the current column is the check column "chec", toggles its cell in the current row.
void tsCheckListMouseUp(grid::Grid& grid);
// The first row whose key cell (the first column) is the key; 0 when none.
int tsFindIconListRow(const grid::Grid& grid, const QString& key);
// Applies an operation to the row with the key, then redraws the grid: "ghosted" greys its text
// (value "true", "-1" or any number but 0) or makes it black again, "text" sets its text cell,
// "select" makes it the current row; other operations, and keys no row has, change nothing.
void tsUpdateIconListRow(grid::Grid& grid, const QString& key, const QString& operation, const QString& value);

// The height in twips of a line of text in the main window's font (the application's font while
// no main window is loaded): what list rows are measured by.
int listTextHeight();
// What every list set-up does first: removes all rows, groups and columns, stretches the last
// column and applies the program's character set.
void clearListGrid(grid::Grid& grid);
// Selected rows shade from back to backEnd, top to bottom; an invalid text colour keeps the
// grid's own.
void setListSelectionLook(grid::Grid& grid, const QColor& back, const QColor& backEnd, const QColor& text);

} // namespace korva
