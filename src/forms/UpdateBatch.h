// The batch of deferred field updates: while it is open, changed fields do not propagate to the
// fields and views that depend on them; closing the last level applies what was queued.
#pragma once

#include <cstdint>

namespace korva {

struct RecordData;

extern int32_t gUpdateBatchDepth;

void frBeginUpdateBatch();
void frEndUpdateBatch();
// Applies every queued change now, whatever the depth.
void frFlushUpdateBatch();
// Queues a change of the record's field (-1: the whole record).
void frQueueFieldChange(const RecordData& record, int32_t fieldId, bool reShow, bool reload);

} // namespace korva
