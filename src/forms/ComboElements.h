// Combo elements: filling their lists and their events on the run windows.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Fills the element's control with its items for the record: one empty item when there are
// none, and the list-edit entry (item data 1) last when the user may extend the list.
void frFillCombo(QWidget* window, int16_t formIndex, int16_t elementIndex, const RecordData& record);
// The user chose an item: it becomes the field's value, spread at once; the list-edit entry
// opens the list editor instead.
void elsComboClick(QWidget* window, RecordData& record, int16_t controlIndex);
// Enter in a combo whose list the user may extend adds an item (the element menu's command 0).
void elsComboKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode);
// Asks for a new item of the combo with that control index: a new text is added to the
// element's list and the control's, chosen, and stored as the field's value. Nothing happens
// for a record the user may not change, an empty answer or a text already in the list.
void addComboItem(QWidget* window, RecordData& record, int16_t controlIndex);

} // namespace korva
