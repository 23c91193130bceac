// The list editor of combo elements: the items a combo offers, edited from its list-edit entry.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Edits the list of the combo element fieldId of the form at formIndex, shown on the window
// for the record.
void pvEditComboList(int16_t formIndex, int32_t fieldId, RecordData& record, QWidget* window);

} // namespace korva
