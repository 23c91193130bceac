// Opening the record window for a record just added.
#pragma once

#include <cstdint>

namespace korva {

// Opens the record window modally for the new record of the form at the index and unloads it
// when it closes; gNewRecordCancelled tells whether the user cancelled the record.
void suOpenNewRecordEditor(int32_t recordId, int16_t formIndex);

} // namespace korva
