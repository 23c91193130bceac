// The folder a record lies in.
#pragma once

#include <cstdint>

namespace korva {

struct RecordData;

// The record's folder id, read through the open-record pool when the record is pooled.
int32_t qeRecFolderId(const RecordData& record);

} // namespace korva
