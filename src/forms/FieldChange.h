// Carrying a changed value of a record to everything that shows or uses it.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// Updates the views of the record after the field changed. reShow names what asked for the
// change, for the views that skip showing the change to their own source.
void frPropagateFieldChange(const RecordData& record, int32_t fieldId, const QString& reShow);

} // namespace korva
