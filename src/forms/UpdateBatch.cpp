#include "forms/UpdateBatch.h"

#include "forms/FieldChange.h"
#include "forms/RecordViews.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <unordered_map>

namespace korva {

int32_t gUpdateBatchDepth = 0;
std::vector<QueuedChange> gUpdateQueue;
bool gUpdateFlushing = false;
std::vector<FlushAppliedEntry> gFlushApplied;

namespace {

// Where each record stands in gUpdateQueue and in gFlushApplied, so that a batch over many records
// (a script's loop over a large folder) finds a record's entry at once rather than by a walk of
// all the entries before it. Each is cleared with its list.
std::unordered_map<int32_t, size_t> queuedAt;
std::unordered_map<int32_t, size_t> flushedAt;

void clearFlushApplied()
{
    gFlushApplied.clear();
    flushedAt.clear();
}

void clearQueue()
{
    gUpdateQueue.clear();
    queuedAt.clear();
}

// Applies the queue in order. Whatever a spread does (it may throw), the flush ends with the
// queue empty, the depth at 0 and the flushing flag down, so that later changes are not queued
// for ever.
void flushQueue()
{
    struct FlushEnd {
        ~FlushEnd()
        {
            clearQueue();
            clearFlushApplied();
            gUpdateBatchDepth = 0;
        }
    } end;
    QScopedValueRollback flushing(gUpdateFlushing, true);
    clearFlushApplied();
    // Requests made while flushing are never queued, so the queue does not change under us; it
    // is taken out all the same so that nothing can invalidate the entries being read.
    const std::vector<QueuedChange> queue = std::move(gUpdateQueue);
    clearQueue();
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
    const auto found = queuedAt.find(record.Id);
    if (found == queuedAt.end() || found->second >= gUpdateQueue.size()
        || gUpdateQueue[found->second].Record.Id != record.Id) {
        QueuedChange entry;
        entry.Record = record;
        entry.WholeRecord = fieldId == -1;
        entry.Reload = reload;
        if (fieldId != -1) {
            entry.FieldIds.push_back(fieldId);
            entry.ReShow.push_back(reShow);
        }
        queuedAt[record.Id] = gUpdateQueue.size();
        gUpdateQueue.push_back(std::move(entry));
        return;
    }
    QueuedChange& entry = gUpdateQueue[found->second];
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
    auto at = flushedAt.find(recordId);
    if (at == flushedAt.end() || at->second >= gFlushApplied.size()
        || gFlushApplied[at->second].RecordId != recordId) {
        at = flushedAt.insert_or_assign(recordId, gFlushApplied.size()).first;
        gFlushApplied.push_back(FlushAppliedEntry{recordId, {}, {}});
    }
    FlushAppliedEntry* entry = &gFlushApplied[at->second];
    const auto field = std::find(entry->FieldIds.begin(), entry->FieldIds.end(), fieldId);
    if (field != entry->FieldIds.end()) {
        position = size_t(field - entry->FieldIds.begin());
        return entry;
    }
    entry->FieldIds.push_back(fieldId);
    entry->ReShown.push_back(reShown);
    return nullptr;
}

void resetUpdateBatch()
{
    gUpdateBatchDepth = 0;
    clearQueue();
    gUpdateFlushing = false;
    clearFlushApplied();
}

} // namespace korva
