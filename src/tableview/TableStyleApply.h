// Applying a table style (the "ts_" keys) to a record grid: its columns with their looks and
// in-place editors, the header row, grid lines, selection colours and background; and, until the
// grid fills its rows itself, the cells of each record row as it comes into view.
#pragma once

#include "common/IntMap.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

namespace grid {
class Grid;
struct CellStyle;
} // namespace grid

struct FontSpec;

// The keys of a record grid's hidden first three columns: the row's record id (32-bit), its
// loaded flag (16-bit: 0 not loaded, 1 loaded, 2 unavailable) and its dependency text.
inline constexpr char recordIdColumnKey[] = "-1";
inline constexpr char loadedFlagColumnKey[] = "-100";
inline constexpr char dependencyColumnKey[] = "-200";
// Their cell indexes in the grid's data store.
inline constexpr int recordIdCell = 0;
inline constexpr int loadedFlagCell = 1;
inline constexpr int dependencyCell = 2;
// The number of the first column after them: the style's first column.
inline constexpr int firstStyleColumn = 4;

// Rebuilds the grid's columns from the style and gives the grid the style's look; the grid is
// left without rows, its tag holding the style with its missing columns dropped. The caller's
// style is not changed. A form id no form has, and a column listed twice, are reported.
void tsSet(QWidget* window, grid::Grid& grid, const QString& style);

// Sets the font name, bold, italic and size of the grid style from the font; parts the font
// leaves empty (no name, size 0) keep the style's.
void tsSetStyleFont(grid::CellStyle& style, const FontSpec& font);

// Forgets the grids' form ids, colour-rule marks and the default background (program reset).
void resetTableStyleGrids();

} // namespace korva
