// The pop-up menus of an element: the button menu of a value field and the column menu of the
// main table view.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Prepares the element's pop-up menu of that kind ("butt": the button menu of a value field,
// "sort": the table view's column menu of the field), shows it at the position ("" at the mouse,
// else "x y" in the window's scale) and carries out the chosen item.
void elsShowElementMenu(int32_t elementIndexOrFieldId, QWidget* window, RecordData& record, const QString& kind,
    bool show, const QString& position);

} // namespace korva
