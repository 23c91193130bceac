// The table a report prints for a multi-relational field: one row per related record, the
// columns of the element's table layout, a header row, cell colours and a grid.
#pragma once

#include "report/ElementRender.h"

namespace korva {

// Measures the table's rows and, unless measuring, fills the cells, draws the grid and lays out
// the cell texts; answers the table's size. The element's "font" is left at the last cell's
// font; its "varx" is as it was.
RepExtent repRenderRelationalTable(RepElementDraw& draw);

} // namespace korva
