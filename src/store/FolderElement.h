// Folder elements: the stored form of a folder, and loading and storing folders through the
// folder cache.
//
// Stored form, after the i32 kind tag: str Params (absent under the older tag), i32 Colour,
// str IconKey, i32 Id, str Name, i32 Serial, i32 RecordCount, i32 SubFolderCount, i32 ParentId,
// i32 TableStyleId, SubFolderCount i32 sub-folder ids, RecordCount i32 record ids.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace korva {

struct FolderInfo;

inline constexpr int32_t folderTag = 0x40000002;
inline constexpr int32_t folderTagWithoutParams = 0x40000001;

// The folder stream in either direction (reading -1, writing 0); tag is the kind tag read
// (a writer passes folderTag). Impossible counts become 0 and a sub-folder id of 3 or less
// cuts the list there, each with a message, in both directions; a writer stores the lists by
// those counts and leaves the folder as it was.
void neSerializeRoot(int16_t reading, FolderInfo& folder, int32_t tag);

// The stored bytes of a folder element (kind tag first) with no record and sub-folder lists
// and counts of 0, as a user who may not read the folder sees it; empty for bytes that are no
// whole folder element.
QByteArray folderElementWithoutContents(const QByteArray& element);

// Loads a folder. Never fails: a folder that cannot be read comes back as the defaults of a
// new folder with Unreadable 2, one the user may not read with Unreadable 1 and no contents.
void neLoadRoot(int32_t folderId, FolderInfo& folder, bool bypassCaches);

// The folder as neLoadRoot finds it before the user's access is applied, without a copy: the
// shown folder or the cached one, read into the cache first when it is not there. It stays where
// it is while more folders are cached. Null when no cache is used (an import source is open) or
// the element cannot be read whole: neLoadRoot then gives the folder and says what is wrong.
const FolderInfo* neCachedRoot(int32_t folderId);

// Stores the folder when it differs from the cached copy, and tells the peers. False when the
// engine refused the write (the cached copy is then forgotten, so the next save writes again).
[[nodiscard]] bool neSaveRoot(int32_t folderId, const FolderInfo& folder, bool noBroadcast);
// The same for a folder the caller is done with: its lists go into the cache without a copy,
// and the element is written from there (what folder holds afterwards is unspecified).
[[nodiscard]] bool neSaveRoot(int32_t folderId, FolderInfo&& folder, bool noBroadcast);

} // namespace korva
