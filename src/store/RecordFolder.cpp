/*
 * Takes the folder id from the record that qePooledRecord answers.
 */
#include "store/RecordFolder.h"

#include "store/OpenRecordPool.h"
#include "store/RecordData.h"

namespace korva {

int32_t qeRecFolderId(const RecordData& record) { return qePooledRecord(record).FolderId; }

} // namespace korva
