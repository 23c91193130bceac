// The stored files a record names (its attachments and the files of its file values), and
// deleting them when the record no longer names them.
//
// A record edit never deletes a stored file by itself: the file goes when the record is saved
// without it (or deleted), so an edit that is abandoned keeps every file it named.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class QByteArray;

namespace korva {

struct RecordData;

// The stored file elements the record's values name, each once, in value order.
std::vector<int32_t> recordFileIds(const RecordData& record);

// The same for a record's stored form (store/StoredRecordForm.h), decoding only the values that
// can name a file; nothing when the bytes are damaged.
std::optional<std::vector<int32_t>> storedFormFileIds(const QByteArray& form);

// The stored files that the stored version of a record named (stored) and the version being
// saved no longer names (saved, its files): the ones to delete with the save
// (deleteFileElements).
std::vector<int32_t> droppedFileIds(std::vector<int32_t> stored, const std::vector<int32_t>& saved);

// The files of ids that no stored record other than recordId names, which a save or deletion of
// recordId may delete: a file another record names stays, as that record's file. The other
// records are found by the engine's search of the record elements' bytes for the file's id, each
// one found then decoded; a file whose other records cannot be searched for stays too. A client
// of a sharing server keeps them all in the list: the server, which holds the file, decides.
std::vector<int32_t> unsharedFileIds(int32_t recordId, std::vector<int32_t> ids);

// Deletes the stored file elements; an id that is no stored file (any more) is left alone.
// False when the engine refused a deletion (the ones after it are not tried).
bool deleteFileElements(const std::vector<int32_t>& ids);

// Deletes a stored file that an edit of the record made and no longer names: one the saved
// version of the record does not name either, nor another record. A record that cannot be read
// keeps the file.
void deleteUnsavedFile(int32_t recordId, int32_t fileId);

// Deletes every stored file the record names that no other record names (the record itself is
// being deleted); false when the engine refused.
bool deleteRecordFiles(const RecordData& record);

} // namespace korva
