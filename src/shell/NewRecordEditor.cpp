#include "shell/NewRecordEditor.h"

#include "store/NewRecord.h"

namespace korva {

// The record window does not exist yet: the record stands as it was made.
void suOpenNewRecordEditor(int32_t, int16_t) { gNewRecordCancelled = 0; }

} // namespace korva
