// The title of a record, as lists and messages name it.
#pragma once

#include <QString>

namespace korva {

struct RecordData;

QString frRecordTitle(const RecordData& record);

} // namespace korva
