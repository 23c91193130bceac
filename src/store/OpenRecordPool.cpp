/*
 * Lets several holders of one open record share a single copy in gDatabase.openRecs. Registering
 * finds or fills a slot and turns the caller's RecordData into a handle whose PoolSlot names it;
 * pooledRecord follows that handle to the shared values. Each release lowers the holder count, and
 * the last one commits the record, unless told not to, before the slot is freed for reuse.
 */
#include "store/OpenRecordPool.h"

#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordAccess.h"
#include "store/RecordElement.h"
#include "store/RecordViewLink.h"

namespace korva {

namespace {

bool slotInUse(int32_t slot)
{
    return slot >= 0 && slot < gDatabase.openRecCount && size_t(slot) < gDatabase.openRecs.size()
        && gDatabase.openRecs[size_t(slot)].InUse;
}

bool poolable(int32_t recordId) { return recordId > 0 || recordId == scriptInputRecordId; }

} // namespace

RecordData& pooledRecord(RecordData& record)
{
    return slotInUse(record.PoolSlot) ? gDatabase.openRecs[size_t(record.PoolSlot)].Record : record;
}

const RecordData& pooledRecord(const RecordData& record)
{
    return slotInUse(record.PoolSlot) ? gDatabase.openRecs[size_t(record.PoolSlot)].Record : record;
}

int32_t findOpenRecordSlot(int32_t recordId)
{
    for (int32_t slot = 0; slot < gDatabase.openRecCount && size_t(slot) < gDatabase.openRecs.size();
         ++slot) {
        const OpenRecSlot& entry = gDatabase.openRecs[size_t(slot)];
        if (entry.InUse && entry.Record.Id == recordId)
            return slot;
    }
    return -1;
}

void suRegisterOpenRecord(RecordData& record, QObject* holder)
{
    if (!poolable(record.Id))
        return;
    int32_t candidate = -1;
    for (int32_t slot = 0; slot < gDatabase.openRecCount && size_t(slot) < gDatabase.openRecs.size();
         ++slot) {
        OpenRecSlot& entry = gDatabase.openRecs[size_t(slot)];
        if (!entry.InUse) {
            // The first free slot is only remembered: the scan must go on, as a later slot may
            // already hold this record.
            if (candidate < 0)
                candidate = slot;
            continue;
        }
        if (entry.Record.Id == record.Id) {
            ++entry.HolderCount;
            record.PoolSlot = slot;
            return;
        }
    }
    if (candidate < 0)
        candidate = gDatabase.openRecCount;
    // Done before a reference to the entry is taken, since resizing may move the entries. Signed
    // arithmetic keeps an empty list at -1 instead of wrapping round.
    if (int64_t(gDatabase.openRecs.size()) - 1 < int64_t(gDatabase.openRecCount) + openRecLowSpare)
        gDatabase.openRecs.resize(size_t(gDatabase.openRecCount) + openRecGrowth + 1);

    // A copy of a handle takes the values of the slot it points to.
    RecordData copy = pooledRecord(record);
    OpenRecSlot& entry = gDatabase.openRecs[size_t(candidate)];
    entry.InUse = -1;
    entry.Record = std::move(copy);
    // The shared record is no handle itself; with a slot here, pooledRecord would follow it on.
    entry.Record.PoolSlot = -1;
    entry.Record.OwnSlot = candidate;
    entry.Holder = holder;
    entry.ShownInWindow = holder && !recordViewLink().isSplashWindow(holder) ? -1 : 0;
    entry.HolderCount = 1;
    record.PoolSlot = candidate;
    if (candidate == gDatabase.openRecCount)
        ++gDatabase.openRecCount;
}

bool suReleaseOpenRecord(RecordData& record, bool keepSlot, bool noCommit)
{
    if (record.PoolSlot == -1 || !poolable(record.Id) || !slotInUse(record.PoolSlot))
        return true;
    OpenRecSlot& entry = gDatabase.openRecs[size_t(record.PoolSlot)];
    // While others hold the record, nothing is committed and this handle keeps its PoolSlot, so a
    // second release through it would take off another holder's count.
    if (--entry.HolderCount > 0)
        return true;
    if (!noCommit && !neCommitRecord(entry.Record, false, false)) {
        // Not stored: the holder keeps the record with its changes.
        entry.HolderCount = 1;
        return false;
    }
    if (keepSlot) {
        // The decrement above left 0, but the record stays open for this holder.
        entry.HolderCount = 1;
        return true;
    }
    entry.InUse = 0;
    entry.ShownInWindow = 0;
    entry.HolderCount = 0;
    entry.Holder = nullptr;
    record.PoolSlot = -1;
    record.Id = -1;
    return true;
}

void suResizeRecordValues(RecordData& record, int32_t count)
{
    record.Count = int16_t(count);
    const size_t size = size_t(std::max(count, 0)) + recordValueSpare;
    record.FieldIds.resize(size, 0);
    record.Values.resize(size);
}

void suResizeFolderRecordList(FolderInfo& folder, int32_t count)
{
    // RecordCount is left to the caller, which raises it after filling the new entry.
    folder.RecordIds.resize(size_t(std::max(count, 0)) + folderRecordSpare, 0);
}

} // namespace korva
