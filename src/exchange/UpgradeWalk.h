// The upgrades' walk over a whole database file: every folder element with its complete record
// list and every record element, read and written without the rights of the user logged in and
// the change stamps of a user's save, and without the caches except where said.
#pragma once

#include <cstdint>
#include <functional>

namespace korva {

struct FolderInfo;
struct RecordData;

// Calls visit for every folder element of the file, in element id order; stops with false as
// soon as visit answers false. A folder element that cannot be read whole is passed over.
bool ieWalkFileFolders(const std::function<bool(FolderInfo&)>& visit);

// Calls visit for every folder reachable from the main folder and the Recycle Bin through their
// sub-folder lists, each once and whatever the rights of the user logged in, parents before
// their sub-folders; stops with false as soon as visit answers false. It reads the folder
// elements only, where ieWalkFileFolders reads the layout of every element of the file, and
// through the folder cache, which keeps each folder it reads: visit is given the cached copy and
// saves a changed copy of its own.
bool ieWalkFolderTree(const std::function<bool(const FolderInfo&)>& visit);

// Reads a record element of the current layout; false for a missing or damaged element and for
// an element of another kind or layout.
bool ieReadStoredRecord(int32_t recordId, RecordData& record);

// Writes the record as its element in the current layout; false when the engine refused it.
// The store's cached knowledge of the element is dropped.
bool ieWriteStoredRecord(RecordData& record);

// Writes the folder back (as the store saves folders); false when the engine refused it.
bool ieWriteStoredFolder(FolderInfo& folder);

} // namespace korva
