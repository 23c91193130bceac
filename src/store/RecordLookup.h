// Reading records of the open database by id: visibility (field texts: store/FieldText.h).
#pragma once

#include "store/FieldText.h"

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// True when the record exists and the current user may read it; false for ids of 0 or less.
bool neRecordVisible(int32_t recordId);

} // namespace korva
