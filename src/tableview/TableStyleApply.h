// Applying a table style (the "ts_" keys) to a grid: its columns, their captions and widths, the
// header row, and the cells of each record row as it comes into view.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

namespace grid {
class Grid;
}

struct RecordData;

// Applies the table style to the grid. Every grid keeps the id of each row's record in a hidden
// column keyed "id"; the style's columns are keyed by their field ids in decimal. An empty style
// keeps the grid's columns.
void tsSet(QWidget* window, grid::Grid& grid, const QString& style);

// Fills the row's cells of the style's columns from the record: the column of the field, or every
// column for field -1.
void tsFillRecordCells(grid::Grid& grid, int row, const RecordData& record, int32_t fieldId);

// Whether the grid has a column with the key.
bool tsHasColumn(const grid::Grid& grid, const QString& key);

} // namespace korva
