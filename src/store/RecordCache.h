// The record cache: records kept in their stored form (store/StoredRecordForm.h), so a record
// read again costs no engine access, a save of an unchanged record costs one comparison and a
// changed one is written from the bytes cached.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;

inline constexpr int64_t recordCacheDefaultLimit = 128000000; // bytes of cached records
inline constexpr int32_t recordCacheFirstSlots = 8193;
inline constexpr int32_t recordCacheGrowth = 8192; // slots added when 10 or fewer are free
inline constexpr int32_t recordCacheLowFree = 10;

// The cache drops its least recently used records to stay within this many bytes.
// Recently used marks for the replacement hand (a clock: a marked slot loses its mark and is
// passed over once, so records read again stay while the others go), and the slots emptied
// by replacement that a new record may take.

// Caches the record; true when the caller must write its element. A record the user may not
// read is never cached. With onlyIfChanged an equal cached copy answers false; a new or
// changed record is stamped for the user (-1 stamps nothing).
// With stored, a record cached (true) hands out the stored form the cache holds for it.
[[nodiscard]] bool neCacheRecord(RecordData& record, bool onlyIfChanged, int32_t userId, QByteArray* stored = nullptr);
// The same with the record's slot as the caller has just looked it up (recordCacheSlot).
[[nodiscard]] bool cacheRecordInSlot(int32_t slot, RecordData& record, bool onlyIfChanged, int32_t userId,
                       QByteArray* stored);
// Caches the stored form of a record the user may read, as read from its element.
void cacheRecordBytes(int32_t recordId, QByteArray stored);

// Drops the record's cached copy and frees its slot for the next one.
void neUncacheRecord(int32_t recordId);
// The record's slot in the cache, -1 when it is not cached.
int32_t recordCacheSlot(int32_t recordId);
// Unpacks the cached copy; false when the slot holds no readable record.
[[nodiscard]] bool cachedRecord(int32_t slot, RecordData& record);
// The stored form of the cached copy in the slot (shared, not copied); null for no slot (-1).
QByteArray cachedRecordBytes(int32_t slot);

// Sets the change stamps: -252 the current time, -253 the user id (nothing for user -1).
void neStampRecord(RecordData& record, int32_t userId);
// Same id, folder, form and values, compared exactly.
bool neRecordsEqual(const RecordData& a, const RecordData& b);

// Empties the cache (the limit stays).
void clearRecordCache();

} // namespace korva
