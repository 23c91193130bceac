// The columns of a table style: their defaults, header texts and the layout a grid gives them.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

// Writes the column's default keys when its width key reads below 1 (missing included).
void tsEnsureColumnDefaults(QString& style, int32_t columnId);
// The header text of the column; with useTitle the style's own title when it has one.
QString tsGetColumnTitle(const QString& style, int32_t formId, int32_t columnId, bool useTitle);
// Writes the grid's current column order and widths into the style.
void tsStoreColumnLayout(const grid::Grid& grid, QString& style);

} // namespace korva
