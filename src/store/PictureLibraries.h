// The open database's icon and picture libraries (lists of the head naming stored pictures):
// adding icons, looking icons and pictures up by key, and icons in the menu image list.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

inline constexpr int32_t maxLibraryPictures = 256;

// Adds the picture file to the icon library under the key (one of at least 2 characters, else
// a new "<ico>" key) and saves the head; at 254 icons it refuses with a message. True when
// the icon was stored.
[[nodiscard]] bool neAddIcon(const QString& path, const QString& key);
// Deletes the icon at the 0-based index from the file and the library, and saves the head.
void neDeleteIcon(int32_t index);

// The element id of the picture with the key; a missing key gives -1 when missingGivesMinus1
// is set, else the first picture's id.
int32_t nePictureId(const QString& key, bool missingGivesMinus1);
// The element id of the icon with the key, -1 when none has it.
int32_t suIconElementNo(const QString& key);
// The index of the picture with the key, -1 when none has it.
int32_t suPictureIndex(const QString& key);
bool suIconExists(const QString& key);
bool suPictureExists(const QString& key);

// Puts the database's icon of the key into the main window's menu image list under the key;
// any other key gets the picture of "<ico>noico" under the key asked for.
void suAddMenuIcon(const QString& key);

} // namespace korva
