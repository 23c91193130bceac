// Reading and storing the values of a record in memory. A pooled record (a handle) is read and
// changed through the pool's copy.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// Special field ids the store itself writes.
inline constexpr int32_t fieldAttachments = -10;    // the attachment list ("filen", "file"+n+"id" ...)
inline constexpr int32_t fieldOwner = -200;         // the owner's user id
inline constexpr int32_t fieldCreatedAt = -250;     // "yyyy-mm-dd hh:mm:ss"
inline constexpr int32_t fieldCreatedBy = -251;     // user id as decimal text
inline constexpr int32_t fieldChangedAt = -252;     // "yyyy-mm-dd hh:mm:ss"
inline constexpr int32_t fieldChangedBy = -253;     // user id as decimal text
inline constexpr int32_t fieldEditingUser = -300000; // the user editing the record

// Index of the field's pair in the record as handed (no pool), -1 when absent.
int16_t qeFindField(const RecordData& record, int32_t fieldId);

// The value text; "" when absent, for record id -1 or a record the user may not read.
QString qeGetData(const RecordData& record, int32_t fieldId);

// The value read as a number and rounded to a whole 32-bit number, halves to even.
int32_t qeGetDataNum(const RecordData& record, int32_t fieldId);

// Low-level store. position -1 inserts at the sorted place (an empty value is not inserted),
// 0 or more replaces the value at that index, -2 looks the field up and replaces or inserts.
// Neither asks permission nor sets Changed.
void qePutData(RecordData& record, int32_t fieldId, QString value, int16_t& position);

// Removes the field's pair; false when it was absent. Asks no permission, sets no Changed.
[[nodiscard]] bool qeDeleteData(RecordData& record, int32_t fieldId);

// The record's flags and folder, of the pool's copy when the record is pooled.
bool qeRecNoAccess(const RecordData& record);
bool qeRecChanged(const RecordData& record);
int32_t qeRecFolderId(const RecordData& record);
void qeSetRecFolderId(RecordData& record, int32_t folderId);

// A copy of the record's data (of the pool's copy when pooled) that is no handle on the pool.
RecordData qeRecordCopy(const RecordData& record);

// The 1-based position of the record in the current folder's record list; 0 when the record is
// not in the current folder. Walking a list in order costs one comparison per record.
int32_t qeRecListPosition(const RecordData& record);

} // namespace korva
