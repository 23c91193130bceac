// A combo box of the record types among a list of records.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;

namespace ui {
class ComboBox;
}

// Fills the combo with the record types among the records (ItemData the form id); one item
// "no records" with ItemData -1 when there are none.
void pvFillFormsOfRecsCombo(ui::ComboBox& combo, const std::vector<RecordData>& records, int32_t count);

} // namespace korva
