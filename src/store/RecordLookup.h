// Reading records of the open database by id: visibility, loading and field texts.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// True when the record exists and the current user may read it; false for ids of 0 or less.
bool neRecordVisible(int32_t recordId);

// The display text of a field of the record; the pseudo field -7 gives the record id.
QString qeFieldText(const RecordData& record, int32_t fieldId, bool raw, bool noFormat, const QString& pictureText);

} // namespace korva
