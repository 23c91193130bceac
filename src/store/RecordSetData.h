// Changing a value of a record in memory on behalf of a user.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// Sets the field's value when it differs. The first change of a record asks for the right to
// change it (pvBeginRecordEdit, which has told the user of a refusal); the record is then marked
// changed and, unless noPropagation, the change goes on to the record's views (reShow tells them
// what asked for it). True when the value is stored or was equal already, false when refused
// or when a full record (maxRecordValues) has no room for a new value, which is said.
[[nodiscard]] bool qeSetData(
    RecordData& record, int32_t fieldId, const QString& value, bool noPropagation, const QString& reShow);

} // namespace korva
