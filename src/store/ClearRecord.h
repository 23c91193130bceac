// Clearing a record's values with the stored files they refer to, and taking a record's id out
// of a folder's list in memory.
#pragma once

namespace korva {

struct FolderInfo;
struct RecordData;

// Takes the record's id out of the folder's first RecordCount ids (searching from the last);
// later ids move down and RecordCount drops. Nothing is stored.
void qeRemoveRecFromFolder(FolderInfo& folder, const RecordData& record);

// Removes every value of the record (of the pool's copy when pooled), deleting the stored
// files of its file values and attachments. Nothing is stored.
void qeClearRecord(RecordData& record);

} // namespace korva
