#include "store/RecordCache.h"

#include "common/IntMap.h"
#include "net/RecordPacking.h"
#include "store/IdMaps.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"

#include <QDateTime>
#include <QtEndian>

namespace korva {

int32_t neRecordCacheSlot(int32_t recordId)
{
    const int32_t slot = txIntMapGet(gCacheSlotMap, recordId, false);
    // One map serves both caches: a slot only counts when it holds this record.
    if (slot < 0 || slot >= gRecordCacheCount)
        return -1;
    const QByteArray& packed = gRecordCache[size_t(slot)];
    return packed.size() >= 4 && qFromLittleEndian<int32_t>(packed.constData()) == recordId ? slot : -1;
}

bool neCachedRecord(int32_t slot, RecordData& record)
{
    if (slot < 0 || slot >= gRecordCacheCount)
        return false;
    return netUnpackRecordQuiet(gRecordCache[size_t(slot)], record);
}

void neStampRecord(RecordData& record, int32_t userId)
{
    if (userId == -1)
        return;
    int16_t position = -2;
    qePutData(record, fieldChangedAt, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
              position);
    position = -2;
    qePutData(record, fieldChangedBy, QString::number(userId), position);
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

namespace {

int32_t appendSlot(QByteArray packed)
{
    if (gRecordCache.size() < size_t(recordCacheFirstSlots))
        gRecordCache.resize(size_t(recordCacheFirstSlots));
    if (int64_t(gRecordCache.size()) - gRecordCacheCount <= recordCacheLowFree)
        gRecordCache.resize(gRecordCache.size() + size_t(recordCacheGrowth));
    gRecordCacheBytes += packed.size();
    gRecordCache[size_t(gRecordCacheCount)] = std::move(packed);
    return gRecordCacheCount++;
}

int32_t reuseSlot(QByteArray packed)
{
    if (++gRecordCacheNext >= gRecordCacheCount)
        gRecordCacheNext = 0;
    const QByteArray& old = gRecordCache[size_t(gRecordCacheNext)];
    if (old.size() >= 4)
        txIntMapSet(gCacheSlotMap, qFromLittleEndian<int32_t>(old.constData()), -1);
    gRecordCache[size_t(gRecordCacheNext)] = std::move(packed);
    return gRecordCacheNext;
}

} // namespace

bool neCacheRecord(RecordData& record, bool onlyIfChanged, int32_t userId)
{
    if (record.NoAccess)
        return false;
    const int32_t slot = neRecordCacheSlot(record.Id);
    if (slot < 0) {
        neStampRecord(record, userId);
        QByteArray packed = netPackRecord(record);
        const bool full = gRecordCacheBytes >= gRecordCacheLimit && gRecordCacheCount > 0;
        txIntMapSet(gCacheSlotMap, record.Id, full ? reuseSlot(std::move(packed)) : appendSlot(std::move(packed)));
        return true;
    }
    if (onlyIfChanged) {
        RecordData cached;
        if (neCachedRecord(slot, cached) && neRecordsEqual(cached, record))
            return false;
        neStampRecord(record, userId);
    }
    gRecordCache[size_t(slot)] = netPackRecord(record);
    return true;
}

void neClearRecordCache()
{
    gRecordCache.clear();
    gRecordCache.shrink_to_fit();
    gRecordCacheCount = 0;
    gRecordCacheBytes = 0;
    gRecordCacheNext = 0;
}

} // namespace korva
