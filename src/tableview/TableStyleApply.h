// Applying a table style (the "ts_" keys) to a grid: its columns, their captions and widths, the
// header row, and the cells of each record row as it comes into view.
#pragma once

#include "common/IntMap.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

namespace grid {
class Grid;
}

struct RecordData;

// Stand-in: by a grid's handle, the form id of the style applied to it ("ts_form_id", -1 for a
// grid never styled) and 1 when no column of that style has colour rules.
extern IntMap gGridFormIds;
extern IntMap gGridNoColorRules;

// Applies the table style to the grid. Every grid starts with the hidden columns of a record row
// ("-1" the record id, "-100" the loaded flag, "-200" the dependency text); the style's columns
// are keyed by their field ids in decimal. An empty style keeps the grid's columns.
void tsSet(QWidget* window, grid::Grid& grid, const QString& style);

} // namespace korva
