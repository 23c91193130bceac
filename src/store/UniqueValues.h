// Whether a field's value is unique among records, and the results of the last checks.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// Record id "." field id -> "1" when the last check found the value not unique, "" when it
// found it unique. The save checks refuse a record with a "1".

// True when no other record has the same display text in the field: among the records of the
// record's folder, or with wholeDatabase of every folder.
bool qeIsValueUnique(const RecordData& record, int32_t fieldId, bool wholeDatabase);

// The flag's key for the record's field.
QString uniqueFlagKey(int32_t recordId, int32_t fieldId);

} // namespace korva
