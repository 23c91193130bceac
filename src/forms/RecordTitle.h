// The title of a record, as lists and messages name it.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

QString frRecordTitle(const RecordData& record);
// The title of the record with that id; "" when it is missing or not visible.
QString frRecordTitleById(int32_t recordId);

} // namespace korva
