// Combo elements: their lists and their events.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Fills the element's control with its items.
void frFillCombo(QWidget* window, int16_t formIndex, int16_t elementIndex, const RecordData& record);
// The user chose an item: it becomes the field's value.
void elsComboClick(QWidget* window, RecordData& record, int16_t controlIndex);
// Enter in a combo whose list the user may extend adds an item.
void elsComboKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode);

} // namespace korva
