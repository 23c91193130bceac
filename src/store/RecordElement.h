// Record elements: the stored form of a record, and loading, storing and committing records
// through the open-record pool and the record cache.
//
// Stored form, after the i32 kind tag: i32 Id, i32 FormId, i32 FolderId, i16 Count (0..10,000),
// Count i32 field ids (ascending), Count i32 cumulative end offsets in bytes, then the values'
// UTF-8 bytes back to back.
#pragma once

#include <cstdint>
#include <span>

namespace korva {

struct RecordData;

inline constexpr int32_t recordTag = 0x30000003;

// The record stream in either direction (reading -1, writing 0). A reader stops with false at
// an id other than expectedId (when above 0), an impossible count or offsets that go back.
[[nodiscard]] bool neSerializeRec(int16_t reading, RecordData& record, int32_t expectedId);

// What a record that cannot be read becomes: no values, in the main folder, form 0.
void neEmptyRecord(RecordData& record, int32_t recordId);

// Reads the record's element straight from the file for the logged-in user, bypassing every
// cache and the folder's access levels. False when it is missing, damaged or refused: the record
// is then empty, with NoAccess when the engine refused it. readResult takes the engine's answer.
[[nodiscard]] bool neReadRecordElement(int32_t recordId, RecordData& record, int32_t& readResult);

// Loads a record. A missing or damaged record comes back empty (folder 3, form 0) with
// gRecordLoadFailed set, one the user may not read empty with NoAccess. A pooled record comes
// back as a handle on its slot, or with fullCopy as a detached copy. True when the record was
// loaded readable.
[[nodiscard]] bool neLoadQeRec(int32_t recordId, RecordData& record, bool bypassCaches, bool fullCopy);

// Stores the record (a handle stores its pool copy) when it differs from its cached copy,
// stamping it for the user (-1 the logged-in user). False when a write failed. Without
// keepCached the record is written whatever the cache holds, and not kept in the cache (a copy
// cached before is dropped): for a run that writes many records nobody reads back soon (an
// import), which would otherwise fill the cache with them and push out what the user works with.
[[nodiscard]] bool neSaveQeRec(RecordData& record, int32_t userId, bool keepCached = true);

// Stores new records (as qeCreateRecord made them and filled since, none in the open-record
// pool) in one write, stamped for the logged-in user and not kept in the record cache, as
// neSaveQeRec without keepCached does for each: for a run of many (an import). False when the
// write failed: then none of them reached the file.
[[nodiscard]] bool neSaveNewRecords(std::span<RecordData> records);

// Ends this program's editing of a record: releases its lock and publishes the change (alone
// by storing it, as a server also to the clients, as a client to the server). False when the
// change could not be stored: the user is told, and the record stays changed, locked and being
// edited here with its values, while the file keeps the record as it was.
[[nodiscard]] bool neCommitRecord(RecordData& record, bool noBroadcast, bool noRefresh);

// neCommitRecord for a command that changes records it keeps no copy of (one record after
// another): when the change could not be stored (the user told), the editing ends too, its lock
// released, since nobody holds the edit to store it again; the file keeps the record as it was.
[[nodiscard]] bool neCommitOrDropRecord(RecordData& record, bool noBroadcast, bool noRefresh);

// A record change from a peer: every pool copy of the record receives it.
void neRefreshOpenCopies(RecordData& record);

// The Id of the logged-in user; -1 when nobody is logged in.
int32_t loggedInUserId();

} // namespace korva
