#include "forms/UpdateBatch.h"

#include "forms/FieldChange.h"
#include "forms/FormsState.h"
#include "forms/RecordViews.h"
#include "tableview/RecordRowIndex.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <unordered_map>

namespace korva {

namespace {

// Where each record stands in gUpdateQueue and in gFlushApplied, so that a batch over many records
// (a script's loop over a large folder) finds a record's entry at once rather than by a walk of
// all the entries before it. Each is cleared with its list.
std::unordered_map<int32_t, size_t> queuedAt;
std::unordered_map<int32_t, size_t> flushedAt;

void clearFlushApplied()
{
    gFormsState.flushApplied.clear();
    flushedAt.clear();
}

void clearQueue()
{
    gFormsState.updateQueue.clear();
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
            gFormsState.updateBatchDepth = 0;
        }
    } end;
    QScopedValueRollback flushing(gFormsState.updateFlushing, true);
    // The queue may hold thousands of records: their rows are found through maps of the grids.
    const RecordRowIndexScope rowIndex;
    clearFlushApplied();
    // Requests made while flushing are never queued, so the queue does not change under us; it
    // is taken out all the same so that nothing can invalidate the entries being read.
    const std::vector<QueuedChange> queue = std::move(gFormsState.updateQueue);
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
    if (!gFormsState.updateFlushing)
        ++gFormsState.updateBatchDepth;
}

void frEndUpdateBatch()
{
    if (gFormsState.updateFlushing || gFormsState.updateBatchDepth <= 0)
        return;
    if (--gFormsState.updateBatchDepth == 0)
        flushQueue();
}

void frFlushUpdateBatch()
{
    if (gFormsState.updateFlushing)
        return;
    gFormsState.updateBatchDepth = 1;
    frEndUpdateBatch();
}

void frQueueFieldChange(const RecordData& record, int32_t fieldId, bool reShow, bool reload)
{
    if (gFormsState.updateFlushing)
        return;
    const auto found = queuedAt.find(record.Id);
    if (found == queuedAt.end() || found->second >= gFormsState.updateQueue.size()
        || gFormsState.updateQueue[found->second].Record.Id != record.Id) {
        QueuedChange entry;
        entry.Record = record;
        entry.WholeRecord = fieldId == -1;
        entry.Reload = reload;
        if (fieldId != -1) {
            entry.FieldIds.push_back(fieldId);
            entry.ReShow.push_back(reShow);
        }
        queuedAt[record.Id] = gFormsState.updateQueue.size();
        gFormsState.updateQueue.push_back(std::move(entry));
        return;
    }
    QueuedChange& entry = gFormsState.updateQueue[found->second];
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
    if (at == flushedAt.end() || at->second >= gFormsState.flushApplied.size()
        || gFormsState.flushApplied[at->second].RecordId != recordId) {
        at = flushedAt.insert_or_assign(recordId, gFormsState.flushApplied.size()).first;
        gFormsState.flushApplied.push_back(FlushAppliedEntry{recordId, {}, {}});
    }
    FlushAppliedEntry* entry = &gFormsState.flushApplied[at->second];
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
    gFormsState.updateBatchDepth = 0;
    clearQueue();
    gFormsState.updateFlushing = false;
    clearFlushApplied();
}

} // namespace korva
