// Changing a value of a record in memory on behalf of a user.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// Sets the field's value when it differs: needs change access (level 2) to the record's folder,
// marks the record changed and as being changed here (so that neCommitRecord stores it). False
// when refused. Fields that depend on the value are recomputed where they are shown.
bool qeSetData(RecordData& record, int32_t fieldId, const QString& value, bool noPropagation, const QString& caller);

} // namespace korva
