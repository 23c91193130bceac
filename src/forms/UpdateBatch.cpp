#include "forms/UpdateBatch.h"

#include "forms/FieldChange.h"
#include "forms/RecordViews.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

int32_t gUpdateBatchDepth = 0;
std::vector<QueuedChange> gUpdateQueue;
bool gUpdateFlushing = false;
std::vector<FlushAppliedEntry> gFlushApplied;

namespace {

// Applies the queue in order. Whatever a spread does (it may throw), the flush ends with the
// queue empty, the depth at 0 and the flushing flag down, so that later changes are not queued
// for ever.
void flushQueue()
{
    struct FlushEnd {
        ~FlushEnd()
        {
            gUpdateQueue.clear();
            gFlushApplied.clear();
            gUpdateBatchDepth = 0;
        }
    } end;
    QScopedValueRollback flushing(gUpdateFlushing, true);
    gFlushApplied.clear();
    // Requests made while flushing are never queued, so the queue does not change under us; it
    // is taken out all the same so that nothing can invalidate the entries being read.
    const std::vector<QueuedChange> queue = std::move(gUpdateQueue);
    gUpdateQueue.clear();
    for (const QueuedChange& entry : queue) {
        for (size_t i = 0; i < entry.FieldIds.size(); ++i)
            frPropagateFieldChange(entry.Record, entry.FieldIds[i], bool(entry.ReShow[i]));
        if (entry.WholeRecord)
            frRefreshRecordViews(entry.Record, entry.Reload);
    }
}

} // namespace

void frBeginUpdateBatch()
{
    if (!gUpdateFlushing)
        ++gUpdateBatchDepth;
}

void frEndUpdateBatch()
{
    if (gUpdateFlushing || gUpdateBatchDepth <= 0)
        return;
    if (--gUpdateBatchDepth == 0)
        flushQueue();
}

void frFlushUpdateBatch()
{
    if (gUpdateFlushing)
        return;
    gUpdateBatchDepth = 1;
    frEndUpdateBatch();
}

void frQueueFieldChange(const RecordData& record, int32_t fieldId, bool reShow, bool reload)
{
    if (gUpdateFlushing)
        return;
    const auto found = std::find_if(gUpdateQueue.begin(), gUpdateQueue.end(),
        [&record](const QueuedChange& entry) { return entry.Record.Id == record.Id; });
    if (found == gUpdateQueue.end()) {
        QueuedChange entry;
        entry.Record = record;
        entry.WholeRecord = fieldId == -1;
        entry.Reload = reload;
        if (fieldId != -1) {
            entry.FieldIds.push_back(fieldId);
            entry.ReShow.push_back(reShow);
        }
        gUpdateQueue.push_back(std::move(entry));
        return;
    }
    QueuedChange& entry = *found;
    entry.Record = record;
    if (fieldId == -1) {
        entry.WholeRecord = true;
        entry.Reload = reload;
        return;
    }
    const auto field = std::find(entry.FieldIds.begin(), entry.FieldIds.end(), fieldId);
    if (field == entry.FieldIds.end()) {
        entry.FieldIds.push_back(fieldId);
        entry.ReShow.push_back(reShow);
    } else if (reShow) {
        entry.ReShow[size_t(field - entry.FieldIds.begin())] = true;
    }
}

FlushAppliedEntry* findOrNoteFlushedField(int32_t recordId, int32_t fieldId, bool reShown, size_t& position)
{
    auto entry = std::find_if(gFlushApplied.begin(), gFlushApplied.end(),
        [recordId](const FlushAppliedEntry& e) { return e.RecordId == recordId; });
    if (entry == gFlushApplied.end()) {
        gFlushApplied.push_back(FlushAppliedEntry{recordId, {}, {}});
        entry = gFlushApplied.end() - 1;
    }
    const auto field = std::find(entry->FieldIds.begin(), entry->FieldIds.end(), fieldId);
    if (field != entry->FieldIds.end()) {
        position = size_t(field - entry->FieldIds.begin());
        return &*entry;
    }
    entry->FieldIds.push_back(fieldId);
    entry->ReShown.push_back(reShown);
    return nullptr;
}

void resetUpdateBatch()
{
    gUpdateBatchDepth = 0;
    gUpdateQueue.clear();
    gUpdateFlushing = false;
    gFlushApplied.clear();
}

} // namespace korva
