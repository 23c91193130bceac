// The batch of deferred field updates: while it is open, changed fields do not propagate to the
// fields and views that depend on them but are queued, one entry per record; closing the last
// level applies the queue, spreading each (record, field) pair at most once in that flush.
#pragma once

#include "store/RecordData.h"

#include <cstdint>
#include <vector>

namespace korva {

// What the queue holds for one record: its newest copy, the fields asked for in the order first
// asked (with whether each must be shown again), and a whole-record refresh.
struct QueuedChange {
    RecordData Record;
    bool WholeRecord = false;
    bool Reload = false; // of the last whole-record request
    std::vector<int32_t> FieldIds;
    std::vector<bool> ReShow; // parallel to FieldIds; once raised, never lowered
};

// A record spread during the running flush, with the fields spread and whether each was shown
// again.
struct FlushAppliedEntry {
    int32_t RecordId = 0;
    std::vector<int32_t> FieldIds;
    std::vector<bool> ReShown;
};

// Opens a level (nothing while a flush runs).
void frBeginUpdateBatch();
// Closes a level; closing the last one applies the queue. An unmatched close is ignored.
void frEndUpdateBatch();
// Applies every queued change now, whatever the depth; the callers' later closes find nothing
// to do. Nothing while a flush runs: that flush applies everything already.
void frFlushUpdateBatch();
// Queues a change of the record's field (-1: the whole record); nothing while a flush runs.
void frQueueFieldChange(const RecordData& record, int32_t fieldId, bool reShow, bool reload);

// The entry of the pair in the running flush: nullptr when the pair was not spread yet, after
// noting it with its re-shown flag. Otherwise the entry's index into FieldIds is in `position`.
FlushAppliedEntry* findOrNoteFlushedField(int32_t recordId, int32_t fieldId, bool reShown, size_t& position);

// Forgets the queue and the batch state (closing a database, a test's start).
void resetUpdateBatch();

} // namespace korva
