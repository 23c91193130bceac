#include "store/RecordCache.h"

#include "common/NowStamp.h"
#include "store/Database.h"
#include "store/IdMaps.h"
#include "store/RecordData.h"
#include "store/StoredRecordForm.h"
#include "store/RecordValues.h"
#include "store/UserIdText.h"

#include <QtEndian>

#include <algorithm>

namespace korva {

namespace {

// What a cached record costs in memory, so that the limit bounds what the process really holds:
// the block the heap hands out for its bytes (18 bytes of the array's header and terminator
// beside them, 8 of the heap's own, in chunks of 16 bytes and at least 32), its slot in
// the list, and its share of the slot map (a block of 16 neighbouring ids takes about 128 bytes
// with the hash's own).
constexpr int64_t arrayHeapBytes = 16 + 2 + 8;
constexpr int64_t slotMapShare = 8;

int64_t footprint(const QByteArray& stored)
{
    if (stored.isNull())
        return 0;
    const int64_t block = std::max<int64_t>(32, (int64_t(stored.capacity()) + arrayHeapBytes + 15) / 16 * 16);
    return block + int64_t(sizeof(QByteArray)) + slotMapShare;
}

void markUsed(int32_t slot)
{
    if (size_t(slot) >= gDatabase.recordCacheUsed.size())
        gDatabase.recordCacheUsed.resize(gDatabase.recordCache.size());
    gDatabase.recordCacheUsed[size_t(slot)] = true;
}

void freeSlot(int32_t slot)
{
    QByteArray& old = gDatabase.recordCache[size_t(slot)];
    if (old.size() >= 4)
        gDatabase.cacheSlotMap.forget(qFromLittleEndian<int32_t>(old.constData()));
    gDatabase.recordCacheBytes -= footprint(old);
    old = QByteArray();
    gDatabase.recordCacheFreeSlots.push_back(slot);
}

// Frees the least recently used records until `needed` more bytes fit under the limit.
void makeRoom(int64_t needed)
{
    int32_t passes = 0;
    while (gDatabase.recordCacheBytes + needed > gDatabase.recordCacheLimit && gDatabase.recordCacheBytes > 0
           && passes++ < 2 * gDatabase.recordCacheCount + 2) {
        if (++gDatabase.recordCacheNext >= gDatabase.recordCacheCount)
            gDatabase.recordCacheNext = 0;
        const int32_t slot = gDatabase.recordCacheNext;
        if (gDatabase.recordCache[size_t(slot)].isNull())
            continue;
        if (size_t(slot) < gDatabase.recordCacheUsed.size() && gDatabase.recordCacheUsed[size_t(slot)]) {
            gDatabase.recordCacheUsed[size_t(slot)] = false;
            continue;
        }
        freeSlot(slot);
        passes = 0;
    }
}

int32_t takeSlot()
{
    if (!gDatabase.recordCacheFreeSlots.empty()) {
        const int32_t slot = gDatabase.recordCacheFreeSlots.back();
        gDatabase.recordCacheFreeSlots.pop_back();
        return slot;
    }
    if (gDatabase.recordCache.size() < size_t(recordCacheFirstSlots))
        gDatabase.recordCache.resize(size_t(recordCacheFirstSlots));
    if (int64_t(gDatabase.recordCache.size()) - gDatabase.recordCacheCount <= recordCacheLowFree)
        gDatabase.recordCache.resize(gDatabase.recordCache.size() + size_t(recordCacheGrowth));
    return gDatabase.recordCacheCount++;
}

// Keeps the record's stored form in the slot, keeping gRecordCacheBytes the total of the
// footprints.
void putSlot(int32_t slot, QByteArray stored)
{
    QByteArray& held = gDatabase.recordCache[size_t(slot)];
    gDatabase.recordCacheBytes += footprint(stored) - footprint(held);
    held = std::move(stored);
    markUsed(slot);
}

// Puts the record's stored form in its slot, or in a new one when it has none (-1).
void cacheStored(int32_t slot, int32_t recordId, QByteArray stored)
{
    if (slot >= 0) {
        putSlot(slot, std::move(stored));
        return;
    }
    makeRoom(footprint(stored));
    const int32_t at = takeSlot();
    putSlot(at, std::move(stored));
    gDatabase.cacheSlotMap.set(recordId, at);
}

} // namespace

int32_t recordCacheSlot(int32_t recordId)
{
    const int32_t slot = gDatabase.cacheSlotMap.slotOf(recordId);
    // One map serves both caches: a slot only counts when it holds this record.
    if (slot < 0 || slot >= gDatabase.recordCacheCount)
        return -1;
    const QByteArray& stored = gDatabase.recordCache[size_t(slot)];
    return stored.size() >= 4 && qFromLittleEndian<int32_t>(stored.constData()) == recordId ? slot : -1;
}

bool cachedRecord(int32_t slot, RecordData& record)
{
    if (slot < 0 || slot >= gDatabase.recordCacheCount)
        return false;
    markUsed(slot);
    return unpackStoredForm(gDatabase.recordCache[size_t(slot)], record);
}

QByteArray cachedRecordBytes(int32_t slot)
{
    return slot >= 0 && slot < gDatabase.recordCacheCount ? gDatabase.recordCache[size_t(slot)]
                                                          : QByteArray();
}

void neStampRecord(RecordData& record, int32_t userId)
{
    if (userId == -1)
        return;
    int16_t position = -2;
    qePutData(record, fieldChangedAt, nowStampText(), position);
    position = -2;
    qePutData(record, fieldChangedBy, userIdText(userId), position);
}

bool neRecordsEqual(const RecordData& a, const RecordData& b)
{
    if (a.Count != b.Count || a.FormId != b.FormId || a.Id != b.Id || a.FolderId != b.FolderId)
        return false;
    const size_t count = size_t(a.Count);
    if (a.FieldIds.size() < count || b.FieldIds.size() < count || a.Values.size() < count || b.Values.size() < count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (a.FieldIds[i] != b.FieldIds[i] || a.Values[i] != b.Values[i])
            return false;
    }
    return true;
}

bool neCacheRecord(RecordData& record, bool onlyIfChanged, int32_t userId, QByteArray* stored)
{
    return cacheRecordInSlot(recordCacheSlot(record.Id), record, onlyIfChanged, userId, stored);
}

bool cacheRecordInSlot(int32_t slot, RecordData& record, bool onlyIfChanged, int32_t userId,
                       QByteArray* stored)
{
    if (record.NoAccess)
        return false;
    QByteArray bytes;
    if (slot >= 0 && onlyIfChanged) {
        markUsed(slot);
        const QByteArray& cached = gDatabase.recordCache[size_t(slot)];
        if (userId == -1) {
            // No stamp follows: the form made now is the one stored, and is compared whole.
            bytes = storedRecordForm(record);
            if (bytes == cached)
                return false;
        } else if (storedFormEquals(cached, record)) {
            return false;
        }
    }
    if (slot < 0 || onlyIfChanged)
        neStampRecord(record, userId);
    if (bytes.isNull())
        bytes = storedRecordForm(record);
    if (stored)
        *stored = bytes;
    cacheStored(slot, record.Id, std::move(bytes));
    return true;
}

void cacheRecordBytes(int32_t recordId, QByteArray stored)
{
    cacheStored(recordCacheSlot(recordId), recordId, std::move(stored));
}

void neUncacheRecord(int32_t recordId)
{
    const int32_t slot = recordCacheSlot(recordId);
    if (slot >= 0)
        freeSlot(slot);
}

void clearRecordCache()
{
    gDatabase.recordCache.clear();
    gDatabase.recordCache.shrink_to_fit();
    gDatabase.recordCacheCount = 0;
    gDatabase.recordCacheBytes = 0;
    gDatabase.recordCacheNext = 0;
    gDatabase.recordCacheUsed = {};
    gDatabase.recordCacheFreeSlots = {};
}

} // namespace korva
