// The grid's column record, shared by the widget's source files only.
#pragma once

#include "platform/grid/CellColumn.h"
#include "platform/grid/Grid.h"

namespace korva::grid {

struct Grid::Column {
    QString key;
    QString caption;
    QPixmap picture;
    int widthPx = 80;
    bool hidden = false;
    bool locked = false;
    bool movable = true;
    bool multiLine = false;
    bool noSelectionColor = false;
    SortFlag sort = SortFlag::None;
    CellKind kind = CellKind::Text;
    EditorSpec editor;
    CellStyle style;
    CellColumn cells;
};

} // namespace korva::grid
