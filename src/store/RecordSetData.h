// Changing a field value of a record the way users and scripts change it: the value is first
// brought into the stored form of its field, then set when it differs.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// Brings the value into the stored form of the field of the form at that index: dates as
// "yyyy-mm-dd", times as "hh:mm:ss", numbers as number texts, check boxes "1" or "".
void qeNormalizeValue(int16_t formIndex, int32_t fieldId, QString& value);

// Sets the field's value when it differs and marks the record changed. Asks for the right to
// change the record first (pvBeginRecordEdit); false when refused.
bool qeSetData(RecordData& record, int32_t fieldId, const QString& value, bool noPropagation = false,
    const QString& caller = {});

} // namespace korva
